/*
 * Turns a name into a real file path and refuses it unless the result lies below a given folder.
 * ResolveInside first rejects bad names by their text alone, then resolves the folder and the
 * joined path with the same link-following walk, and finally compares the two component by
 * component. Both sides must be resolved before IsInside sees them, since it looks only at the
 * text of the paths.
 */
#include "platform/core/confined_path.h"

#include <deque>
#include <system_error>

#include "platform/core/bounded_text.h"

namespace skirmish::engine {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows before it gives up (ELOOP): a cycle must end somewhere.
constexpr int kMaxLinkHops = 40;

std::string Quoted(const fs::path& path) {
    return "'" + Excerpt(path.string(), 256) + "'";
}

// The library's weakly_canonical stops at a link that leads nowhere and would judge it by its
// own name, not by the file that opening it creates; this walk follows it.
fs::path ResolveAbsolute(const fs::path& path, std::error_code& code) {
    fs::path done = path.root_path();
    const fs::path relative = path.relative_path();
    std::deque<fs::path> todo(relative.begin(), relative.end());
    int hops = 0;
    bool missing = false;
    while (!todo.empty()) {
        const fs::path part = todo.front();
        todo.pop_front();
        if (part.empty() || part == ".") {
            continue;
        }
        // Links before this point are already followed, so this goes to the parent of the real
        // folder, not of the link. At the root it stays there.
        if (part == "..") {
            done = done.parent_path();
            continue;
        }
        fs::path next = done / part;
        if (missing) {
            done = std::move(next);
            continue;
        }
        std::error_code statusCode;
        const fs::file_status status = fs::symlink_status(next, statusCode);
        // Tested before statusCode, because a missing file may set that code too and is not an
        // error here.
        if (status.type() == fs::file_type::not_found) {
            missing = true;
            done = std::move(next);
            continue;
        }
        if (statusCode) {
            code = statusCode;
            return {};
        }
        if (!fs::is_symlink(status)) {
            done = std::move(next);
            continue;
        }
        // Counts links over the whole walk: 40 are followed and the next one fails.
        if (++hops > kMaxLinkHops) {
            code = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const fs::path target = fs::read_symlink(next, code);
        if (code) {
            return {};
        }
        // A relative target continues from done, which is still the folder holding the link.
        if (target.is_absolute()) {
            done = target.root_path();
        }
        const fs::path rest = target.relative_path();
        todo.insert(todo.begin(), rest.begin(), rest.end());
    }
    return done;
}

// Strictly inside: `root` is a proper prefix of `path`, component by component.
bool IsInside(const fs::path& root, const fs::path& path) {
    // Whole components are compared, so /data2/x is not taken to be inside /data as a plain string
    // prefix test would have it.
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue;  // the empty last component of a folder written with a trailing '/'
        }
        if (p == path.end() || *r != *p) {
            return false;
        }
    }
    // Something must be left over: the name "." resolves to the folder itself and is refused.
    return p != path.end();
}

}  // namespace

fs::path ResolveLinks(const fs::path& path, std::error_code& code) {
    const fs::path absolute = fs::absolute(path, code);
    return code ? fs::path() : ResolveAbsolute(absolute, code);
}

ConfinedPath ResolveInside(const fs::path& folder, std::string_view name) {
    ConfinedPath out;
    // Leaves path empty and always sets a non-empty refusal, which is what makes the result test
    // false.
    const auto refuse = [&](const std::string& why) {
        out.refusal = "'" + Excerpt(name) + "' " + why;
        return out;
    };
    if (name.empty()) {
        return refuse("is empty");
    }
    // System calls end a path at the first NUL, so the file opened would differ from the name
    // checked.
    if (name.find('\0') != std::string_view::npos) {
        return refuse("holds a NUL byte");
    }
    const fs::path relative{std::string(name)};
    // Joining with an absolute path would drop the folder and keep only the name.
    if (relative.has_root_path()) {
        return refuse("is an absolute path");
    }
    // Refused even where it would stay inside, as in "a/../b.png". A link's target may still
    // contain "..", which the walk resolves.
    for (const fs::path& part : relative) {
        if (part == "..") {
            return refuse("climbs out of its folder with '..'");
        }
    }
    std::error_code code;
    const fs::path root = ResolveLinks(folder, code);
    if (code) {
        return refuse("cannot be looked up: the folder " + Quoted(folder) +
                      " cannot be resolved (" + code.message() + ")");
    }
    const fs::path resolved = ResolveAbsolute(root / relative, code);
    if (code) {
        return refuse("cannot be resolved in " + Quoted(folder) + " (" + code.message() + ")");
    }
    if (!IsInside(root, resolved)) {
        return refuse("leads outside the folder " + Quoted(root) + " through a symbolic link (to " +
                      Quoted(resolved) + ")");
    }
    out.path = resolved;
    return out;
}

}  // namespace skirmish::engine
