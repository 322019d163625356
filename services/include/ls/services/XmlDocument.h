#pragma once
// A read-only XML document on pugixml. Document type declarations are refused and entities
// other than XML's five and character references are never expanded, so a document cannot
// grow in memory beyond its own size.
//   std::string error;
//   auto doc = XmlDocument::loadFile(path, error);
//   if (auto e = doc->element("Root/Child")) auto v = e.attribute("name");
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ls {

class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }
    const char* name() const;
    // The attribute's text, or nullopt when the element has no attribute of that name.
    std::optional<std::string> attribute(const char* name) const;

private:
    friend class XmlDocument;
    explicit XmlElement(const void* node) : node_(node) {}
    const void* node_ = nullptr; // a pugixml node, kept opaque so callers need no pugixml header
};

class XmlDocument {
public:
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses a file; null with a message naming the file, the line and column and the reason.
    static std::unique_ptr<XmlDocument> loadFile(const std::string& path, std::string& error);
    // Parses text; name stands for the file in messages.
    static std::unique_ptr<XmlDocument> loadText(std::string_view text, const std::string& name, std::string& error);

    // The root element.
    XmlElement root() const;
    // The first element on a path of element names from the document ("Root/Child"), or none.
    XmlElement element(const char* path) const;

private:
    XmlDocument();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
