#pragma once
// Local file services: the application and documents folders, contained path joins, bounded whole-file
// reads of regular files, and UTF-8 writes that replace a file atomically.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Files {
  public:
    Files() = delete;

    // The folder of the running executable. A folder set with setApplicationDirectory wins; an empty one
    // restores the executable's folder.
    static std::string applicationDirectory();
    static void setApplicationDirectory(std::string dir);

    // The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR of user-dirs.dirs, read by
    // GLib at each call), else $HOME/Documents. Once a folder has been named, a later reading that names
    // none keeps it for the life of the process. It may not exist yet; writeTextAtomic creates missing
    // folders.
    static std::string documentsDirectory();

    // The user's data folder: XDG_DATA_HOME when it is absolute, else $HOME/.local/share. It may not exist
    // yet.
    static std::string dataDirectory();

    // Creates dir and its missing parents.
    static bool ensureDirectory(const std::string& dir, std::string* error = nullptr);

    // dir + "/" + relative, with empty and "." segments dropped. Nothing (no path at all) when relative is
    // empty, absolute, holds a NUL or has a ".." segment, so a name can never leave dir.
    static std::optional<std::string> join(std::string_view dir, std::string_view relative);

    static bool exists(const std::string& path);
    // True for a regular file (links followed); false for folders, devices, FIFOs and missing paths.
    static bool isRegularFile(const std::string& path);

    // The whole content of a regular file. Directories, FIFOs, devices and files over readLimit() fail
    // at once instead of blocking or exhausting memory.
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path,
                                                              std::string* error = nullptr);
    // readBytes a piece at a time, for a reader that needs no more than a piece held: each piece goes to
    // `take` as it is read and stays valid until it returns. False (and the reason) when the file cannot be
    // read whole; `take` returning false ends the reading there.
    static bool readPieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                           std::string* error = nullptr);
    // readBytes as text, with a leading UTF-8 byte-order mark removed. The bytes are not validated here.
    static std::optional<std::string> readText(const std::string& path, std::string* error = nullptr);

    static constexpr std::size_t kDefaultReadLimit = std::size_t{512} << 20;
    static void setReadLimit(std::size_t bytes);
    static std::size_t readLimit();

    // Replaces path with utf8 through a temporary file in the same folder (written, flushed, renamed).
    // Missing folders are created; a symbolic link is written through. On false the old file is left as it
    // was, except when only the final folder flush failed: the new content is then in place but may not
    // survive a crash.
    static bool writeTextAtomic(const std::string& path, std::string_view utf8, std::string* error = nullptr);
    // Removes the temporary files that writes of `path` left behind when they were cut short (the process
    // killed or the machine stopped mid-write). A write under way, here or in another process, holds a lock
    // on its temporary file and keeps it; so does one made in the last few seconds. Returns how many went.
    static int removeStaleTemporaries(const std::string& path);

    // The time of the last change of a file's content, in nanoseconds since the epoch; nothing when it
    // cannot be read from the file system.
    static std::optional<std::int64_t> modificationTime(const std::string& path);
    // Renames `from` to `to` in one step, never replacing what `to` names: false (and the reason) when `to`
    // exists or the rename fails. Needs no read access to the file and no free space.
    static bool moveAside(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Removes a file; a missing one counts as removed.
    static bool removeFile(const std::string& path, std::string* error = nullptr);

    // The absolute, lexically normalised form of path (relative ones are taken from the working folder).
    static std::string nativePath(const std::string& path);
    // "file://" + nativePath, every byte outside RFC 3986's unreserved set and "/" percent-encoded.
    static std::string fileUrl(const std::string& path);
};

}  // namespace rt
