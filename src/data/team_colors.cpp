/*
 * Reads team and colour pairs, listed in any order, into a table indexed by team number. Entries
 * first land in optional slots, which tell a repeated team from a new one and reveal gaps once the
 * list is done.
 */
#include "data/team_colors.h"

#include <optional>
#include <string>

#include "data/json_reader.h"

namespace skirmish {

TeamColors LoadTeamColors(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    // One slot more than the highest team number, because team 0 needs one too: 10 gives 11 slots.
    std::vector<std::optional<engine::Color>> byTeam(TeamColors::kMaxTeamNumber + 1);
    for (data::JsonReader& entry : root.Array("_teamColor", data::kMaxKeyedEntries)) {
        const int team = entry.RequireInRange("team", 0, TeamColors::kMaxTeamNumber);
        const engine::Color color = entry.Require<engine::Color>("color");
        entry.Finish();
        for (int c = 0; c < 4; ++c) {
            if (color[c] < 0.0f || color[c] > 1.0f) {
                entry.Fail("color", "channels must lie in 0..1");
            }
        }
        const auto index = static_cast<std::size_t>(team);
        if (byTeam[index]) {
            entry.Fail("team", "team " + std::to_string(team) + " is listed twice");
        }
        byTeam[index] = color;
    }
    root.Finish();

    TeamColors table;
    // Going through the slots in ascending order without a gap is what makes the position in
    // _teamColor equal the team number.
    for (std::size_t team = 0; team < byTeam.size(); ++team) {
        if (!byTeam[team]) {
            root.Fail("_teamColor", "has no colour for team " + std::to_string(team) +
                                        " (every team from 0 to " +
                                        std::to_string(TeamColors::kMaxTeamNumber) + " needs one)");
        }
        table._teamColor.push_back(*byTeam[team]);
    }
    return table;
}

}  // namespace skirmish
