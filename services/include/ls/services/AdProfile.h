#pragma once
// How the simulated ad networks behave, per network and format (and per placement name): how
// long a load takes, how often it fills, how long a shown ad lasts and how it ends. A profile is
// a stack of JSON layers (content/ads/networks.json first, a scenario's on top); the behaviour
// of one unit resolves through every layer in order, each layer applying, from the general to
// the particular, "all", then "<network>.all", "<network>.<format>", "<network>.placements.<id>".
//   {"AdMob": {"rewarded": {"loadSeconds": 2, "fillRate": 0.8, "showSeconds": 15,
//                           "outcome": {"watched": 0.9, "skipped": 0.1}}}}
// Format: docs/ads.md.
#include <ls/services/AdNetwork.h>

#include <ls/Value.h>

#include <string>
#include <vector>

namespace ls {

struct AdBehaviour {
    double loadSeconds = 1; // real seconds from a load request to its result
    double fillRate = 1;    // share of loads that fill, 0..1
    std::string failMessage = "No fill";
    int failCode = 3;                            // error code reported with a failed load
    double showSeconds = 5;                      // real seconds a shown ad lasts (and its countdown)
    double watched = 1, skipped = 0, failed = 0; // weights of the show outcomes
    double retrySeconds = 30;                    // units that load themselves: wait after a failed load
    std::string rewardName = "Reward";
    double rewardAmount = 1;
};

class AdProfile {
public:
    // networks: the names a layer may use.
    explicit AdProfile(std::vector<std::string> networks = {});

    // Adds a layer on top. Throws ContentError naming `file`, the JSON path and the reason for
    // an unknown network, format or field, or a value out of range; the profile is then unchanged.
    void push(const Value& layer, const std::string& file);
    // Drops every layer (built-in defaults only).
    void clear() { layers_.clear(); }

    AdBehaviour behaviour(const std::string& network, AdFormat format, const std::string& unitId) const;

private:
    struct Layer {
        Value doc;
        std::string file;
    };
    void check(const Value& layer, const std::string& file) const;
    std::vector<std::string> networks_;
    std::vector<Layer> layers_;
};

} // namespace ls
