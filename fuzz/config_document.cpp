// The remote configuration document as it arrives from a server: parsed by the strict XML
// wrapper and read into the configuration values (numbers, lists, links), picture downloads
// only counted. Nothing here may crash, hang, leak or read out of bounds, whatever the bytes.
#include "promo/ConfigurationDocument.h"

#include <ls/Log.h>
#include <ls/services/XmlDocument.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        ls::setLogSink([](ls::LogLevel, const std::string&) {});
        ls::setLogStderrLevel(ls::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string error;
    const auto doc = ls::XmlDocument::loadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", error);
    if (!doc) return 0;
    ls::CorvaneXMLValues values;
    ls::ConfigurationHooks hooks;
    size_t addressBytes = 0;
    int delay = 0;
    hooks.adDelay = [&delay](int seconds) { delay = seconds; };
    hooks.startPicture = [&addressBytes](ls::ConfigurationPicture, const std::string& url) { addressBytes += url.size(); };
    ls::readConfigurationDocument(*doc, "fuzz.xml", values, hooks);
    // Every list that was read holds only finite numbers.
    for (const auto* list : {&values.RateData, &values.ShareData, &values.adsOrderData, &values.rewardedAdsOrderData})
        if (*list)
            for (float v : **list)
                if (!std::isfinite(v)) __builtin_trap();
    return 0;
}
