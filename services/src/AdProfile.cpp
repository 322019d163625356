#include <ls/services/AdProfile.h>

#include <ls/Content.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

constexpr double kMaxSeconds = 3600;

const char* const kFormats[] = {"interstitial", "rewarded", "banner"};

void fail(const std::string& file, const std::string& path, const std::string& reason) { throw ContentError(file, path, reason); }

double number(const Value& v, const std::string& file, const std::string& path, double lo, double hi) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) fail(file, path, "must be a number");
    const double d = v.asNumber();
    if (d < lo || d > hi) fail(file, path, "must lie between " + Value(lo).dump() + " and " + Value(hi).dump());
    return d;
}

std::string text(const Value& v, const std::string& file, const std::string& path) {
    if (!v.isString()) fail(file, path, "must be a string");
    return v.asString();
}

// Applies (or, with out null, only checks) one object of behaviour fields.
void applyFields(const Value& fields, AdBehaviour* out, const std::string& file, const std::string& path) {
    if (!fields.isObject()) fail(file, path, "must be an object of behaviour fields");
    AdBehaviour scratch;
    AdBehaviour& b = out ? *out : scratch;
    for (const auto& [key, v] : fields.members()) {
        const std::string at = path + "." + key;
        if (key == "loadSeconds") b.loadSeconds = number(v, file, at, 0, kMaxSeconds);
        else if (key == "fillRate") b.fillRate = number(v, file, at, 0, 1);
        else if (key == "failMessage") b.failMessage = text(v, file, at);
        else if (key == "failCode") b.failCode = static_cast<int>(number(v, file, at, -1e6, 1e6));
        else if (key == "showSeconds") b.showSeconds = number(v, file, at, 0, kMaxSeconds);
        else if (key == "retrySeconds") b.retrySeconds = number(v, file, at, 0.1, kMaxSeconds);
        else if (key == "rewardName") b.rewardName = text(v, file, at);
        else if (key == "rewardAmount") b.rewardAmount = number(v, file, at, 0, 1e9);
        else if (key == "outcome") {
            if (v.isString()) {
                const std::string& o = v.asString();
                if (o != "watched" && o != "skipped" && o != "failed")
                    fail(file, at, "must be \"watched\", \"skipped\", \"failed\" or an object of their weights");
                b.watched = o == "watched";
                b.skipped = o == "skipped";
                b.failed = o == "failed";
            } else if (v.isObject()) {
                double w[3] = {0, 0, 0};
                for (const auto& [name, weight] : v.members()) {
                    const int i = name == "watched" ? 0 : name == "skipped" ? 1 : name == "failed" ? 2 : -1;
                    if (i < 0) fail(file, at + "." + name, "is not an outcome (watched, skipped, failed)");
                    w[i] = number(weight, file, at + "." + name, 0, 1e6);
                }
                if (w[0] + w[1] + w[2] <= 0) fail(file, at, "needs at least one weight above 0");
                b.watched = w[0];
                b.skipped = w[1];
                b.failed = w[2];
            } else {
                fail(file, at, "must be \"watched\", \"skipped\", \"failed\" or an object of their weights");
            }
        } else {
            fail(file, at,
                 "is not a behaviour field (loadSeconds, fillRate, failMessage, failCode, showSeconds, "
                 "outcome, retrySeconds, rewardName, rewardAmount)");
        }
    }
}

bool isFormat(const std::string& key) { return std::find(std::begin(kFormats), std::end(kFormats), key) != std::end(kFormats); }

} // namespace

AdProfile::AdProfile(std::vector<std::string> networks) : networks_(std::move(networks)) {}

void AdProfile::check(const Value& layer, const std::string& file) const {
    if (!layer.isObject()) fail(file, "$", "an ad profile must be an object of networks");
    for (const auto& [net, body] : layer.members()) {
        const std::string at = "$." + net;
        if (net == "all") {
            applyFields(body, nullptr, file, at);
            continue;
        }
        if (std::find(networks_.begin(), networks_.end(), net) == networks_.end()) {
            std::string known;
            for (const std::string& n : networks_) known += (known.empty() ? "" : ", ") + n;
            fail(file, at, "is not an ad network (all, " + known + ")");
        }
        if (!body.isObject()) fail(file, at, "must be an object of formats");
        for (const auto& [key, v] : body.members()) {
            if (key == "all" || isFormat(key)) {
                applyFields(v, nullptr, file, at + "." + key);
            } else if (key == "placements") {
                if (!v.isObject()) fail(file, at + ".placements", "must be an object of placement names");
                for (const auto& [id, fields] : v.members()) applyFields(fields, nullptr, file, at + ".placements." + id);
            } else {
                fail(file, at + "." + key, "is not a format (all, interstitial, rewarded, banner, placements)");
            }
        }
    }
}

void AdProfile::push(const Value& layer, const std::string& file) {
    check(layer, file);
    layers_.push_back({layer, file});
}

AdBehaviour AdProfile::behaviour(const std::string& network, AdFormat format, const std::string& unitId) const {
    AdBehaviour b;
    const std::string formatName = adFormatName(format);
    for (const Layer& l : layers_) {
        if (const Value* all = l.doc.find("all")) applyFields(*all, &b, l.file, "$.all");
        const Value* net = l.doc.find(network);
        if (!net) continue;
        const std::string at = "$." + network;
        if (const Value* v = net->find("all")) applyFields(*v, &b, l.file, at + ".all");
        if (const Value* v = net->find(formatName)) applyFields(*v, &b, l.file, at + "." + formatName);
        if (const Value* p = net->find("placements"))
            if (const Value* v = p->find(unitId)) applyFields(*v, &b, l.file, at + ".placements." + unitId);
    }
    return b;
}

} // namespace ls
