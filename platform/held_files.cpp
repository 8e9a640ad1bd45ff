/** @file held_files.cpp The files a run holds, and whether a name would take the place of one of them. */
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <deque>

#include "internal.h"

namespace plat {

namespace {

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> id_of(const std::string& path)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileId{status.st_dev, status.st_ino};
}

/** The folder a name lies in ("." for a bare name) and its last part. */
struct Place {
    std::string folder;
    std::string last;
};

Place place_of(const std::string& name)
{
    const std::filesystem::path path(name);
    const std::string folder = path.parent_path().string();
    return {folder.empty() ? "." : folder, path.filename().string()};
}

// A deque, so that a held file's place stays where it is while more are added.
std::deque<HeldFile> held;

}  // namespace

void hold_file(const std::string& name, std::string what)
{
    if (name.empty()) return;
    HeldFile file{name, std::move(what)};
    for (const HeldFile& h : held)
        if (h == file) return;
    held.push_back(std::move(file));
    // A file that the run comes to hold after the trace was opened (the timetable that the configuration names)
    // may turn out to be the trace itself, which would then write into it.
    const detail::Machine& machine = detail::machine;
    if (!machine.trace) return;
    const HeldFile trace{machine.trace_path, detail::trace_role};
    if (const WriteRefusal same = may_write(machine.trace_path, Writing::append, &trace)) detail::refuse_trace(same);
}

const HeldFile* held_file(const std::string& name, const HeldFile* own)
{
    if (name.empty()) return nullptr;
    const std::optional<FileId> file = id_of(name);
    const Place place = place_of(name);
    const std::optional<FileId> folder = id_of(place.folder);
    for (const HeldFile& h : held) {
        if (own && h == *own) continue;
        // The held file as the program finds it: by its own name, or in another case of its letters.
        std::optional<FileId> held_id = id_of(h.name);
        if (!held_id) held_id = id_of(find_file(h.name));
        if (file && held_id && *file == *held_id) return &h;
        if (!folder || place.last.empty()) continue;
        // By name: the held file's own, and where it is a link that leads nowhere yet, the name it leads to, which
        // is where the held file would come to be.
        for (const std::string& held_name : {h.name, follow_links(h.name).names.back()}) {
            const Place held_place = place_of(held_name);
            if (same_file_name(place.last, held_place.last) && id_of(held_place.folder) == folder) return &h;
        }
    }
    return nullptr;
}

void forget_held_files() { held.clear(); }

WriteRefusal may_write(const std::string& name, Writing writing, const HeldFile* own)
{
    // A link may lead to a held file that is not there yet, or through one that is itself a link: every name on
    // the way counts.
    for (const std::string& step : follow_links(name).names)
        if (const HeldFile* file = held_file(step, own)) return {file, {}};
    switch (writing) {
    case Writing::append: return {};
    case Writing::replace: return {nullptr, replace_error(name)};
    case Writing::remove: {
        const FoundFile there = look_at(name);
        return {nullptr, there.kind == FileKind::regular ? FileError{} : there.error};
    }
    }
    return {};
}

std::string refusal_text(const WriteRefusal& refusal)
{
    if (refusal.held) return "the run holds that file: " + refusal.held->name;
    return error_text(refusal.error);
}

}  // namespace plat
