/*
 * Loads the bots' names and refuses a list with too few different ones. LoadBotNames reads the
 * JSON and passes the names to Create, which makes the check before it builds the object.
 */
#include "data/bot_names.h"

#include <set>

#include "data/json_reader.h"

namespace skirmish {

std::shared_ptr<const BotNames> BotNames::Create(std::vector<std::string> names,
                                                 const std::string& source) {
    // Repeats do not count: 12 entries with only 8 different names are refused. The stored list
    // still keeps its repeats.
    const std::set<std::string> distinct(names.begin(), names.end());
    if (distinct.size() < static_cast<std::size_t>(kNamesPerLobby)) {
        throw data::DataError(source + ": _names: holds " + std::to_string(distinct.size()) +
                              " distinct names; the lobby needs at least " +
                              std::to_string(kNamesPerLobby) +
                              " different bot names, or its name draw never ends");
    }
    // Uses new because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<const BotNames>(new BotNames(std::move(names)));
}

BotNamesAsset LoadBotNames(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    auto names = root.RequireTexts("_names", data::kNameText, data::kMaxBotNames);
    root.Finish();
    return BotNames::Create(std::move(names), file.string());
}

}  // namespace skirmish
