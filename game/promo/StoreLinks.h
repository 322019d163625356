#pragma once
// Store addresses built from configuration. A package or publisher name becomes one query value
// (percent-encoded, blanks as "+"), so whatever it holds it can neither add a parameter nor
// change the page; a store host must be a plain host name.
//   storeDetailsPage("play.google.com", "com.example.game")
//     -> "https://play.google.com/store/apps/details?id=com.example.game"
#include <string>
#include <string_view>

namespace ls {

// One value of a URL query: letters, digits and - . _ ~ stay, a blank is "+", every other byte
// is %XX.
std::string queryValue(std::string_view text);
// A host name of letters, digits, '-' and '.' in labels of 1 to 63 characters, 253 at most.
bool isPlainHost(std::string_view host);

// The store's page of an app (query key id = the package name).
std::string storeDetailsPage(std::string_view host, std::string_view package);
// The store's page of a publisher (query key id = the publisher's store name).
std::string storeDeveloperPage(std::string_view host, std::string_view publisher);
// Both are empty, with a log line, when the host is not a plain host name: the opener then
// refuses the empty address.

} // namespace ls
