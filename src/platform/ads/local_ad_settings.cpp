/*
 * Turns the text of the ads option into a LocalAdSettings, starting from the defaults and
 * overwriting what is named. The parser cuts one item at a time off the front, splits it at its
 * first equals sign and hands the value to a small number or duration reader. The first bad item
 * ends the parse with a message quoting it, and the settings read so far are dropped.
 */
#include "platform/ads/local_ad_settings.h"

#include <charconv>
#include <cmath>
#include <set>

namespace skirmish::engine {

namespace {

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requires the whole text to be used, so "1.5x" fails, as does empty text. from_chars accepts
    // "inf" and "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "2s", "1.5", "300ms": seconds.
std::optional<double> Duration(std::string_view text) {
    double scale = 1.0;
    // Tested before "s", since "ms" ends in "s" too: "300ms" becomes 300 * 0.001 = 0.3, while "2s"
    // stays 2.
    if (text.ends_with("ms")) {
        text.remove_suffix(2);
        scale = 0.001;
    } else if (text.ends_with("s")) {
        text.remove_suffix(1);
    }
    const std::optional<double> value = Number(text);
    if (!value || *value < 0.0 || *value > 600.0) {
        return std::nullopt;
    }
    return *value * scale;
}

}  // namespace

LocalAdSettingsParse ParseLocalAdSettings(std::string_view text) {
    LocalAdSettings settings;
    std::set<std::string, std::less<>> seen;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Without a comma the rest is the last item. A trailing comma leaves nothing and is
        // accepted, but an empty item before a comma fails for want of an equals sign.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return {std::nullopt, "'" + std::string(item) +
                                      "' is not a setting (write name=value: fill, load, "
                                      "reward or fail)"};
        }
        const std::string_view name = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        // insert reports false for a name already seen, so a repeat is refused even with the same
        // value.
        if (!seen.insert(std::string(name)).second) {
            return {std::nullopt, "'" + std::string(name) + "' is given twice"};
        }
        const std::string bad = "'" + std::string(item) + "': ";
        if (name == "fill") {
            const std::optional<double> fill = Number(value);
            if (!fill || *fill < 0.0 || *fill > 1.0) {
                return {std::nullopt, bad + "the fill rate is a number from 0 to 1"};
            }
            settings.fillRate = *fill;
        } else if (name == "load" || name == "reward") {
            const std::optional<double> seconds = Duration(value);
            if (!seconds) {
                return {std::nullopt,
                        bad + "a duration is seconds up to 600 (\"2s\", \"1.5\" or \"300ms\")"};
            }
            (name == "load" ? settings.loadSeconds : settings.rewardedSeconds) = *seconds;
        } else if (name == "fail") {
            if (value != "load" && value != "show" && value != "none") {
                return {std::nullopt, bad + "fail is load, show or none"};
            }
            // Both flags come from the one value, so at most one is true, and "none" clears both.
            settings.failLoads = value == "load";
            settings.failShows = value == "show";
        } else {
            return {std::nullopt, bad + "unknown setting (fill, load, reward or fail)"};
        }
    }
    return {settings, {}};
}

}  // namespace skirmish::engine
