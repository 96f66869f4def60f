#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skirmish {

// The names the lobby gives its bots. Every lobby draws kNamesPerLobby distinct names by
// picking at random until it has that many different ones; with fewer distinct names in the
// list that draw would never end. So no BotNames holding fewer exists: Create and the loader
// reject such a list, naming where it came from.
class BotNames {
public:
    static constexpr int kNamesPerLobby = 9;

    // Throws data::DataError naming `source` (a file, or a test's label) when `names` holds fewer
    // than kNamesPerLobby distinct names.
    static std::shared_ptr<const BotNames> Create(std::vector<std::string> names,
                                                  const std::string& source);

    const std::vector<std::string> _names;

private:
    explicit BotNames(std::vector<std::string> names) : _names(std::move(names)) {}
};

using BotNamesAsset = std::shared_ptr<const BotNames>;

// Strict loading of {"_names": [...]}; throws data::DataError naming the file.
BotNamesAsset LoadBotNames(const std::filesystem::path& file);

}  // namespace skirmish
