#pragma once
// The book configuration: which book this build serves, on which kind of platform, and where the book
// package lies on a tablet. One configuration is active in a running system: the shell's.
#include <string>

namespace textbook {

struct PathConst {
    std::string XML_NAME;     // the book id
    std::string OS;           // "PC", or any other value for a tablet
    std::string FOLDER_PATH;  // the tablet root of the book package, ending in the book id and "/"

    // The configuration compiled into this build.
    static PathConst compiledIn();
    // A configuration for a book id, platform switch and edition folder.
    static PathConst forBook(const std::string& bookId, const std::string& os, const std::string& edition);

    // The shell's configuration (the compiled-in one until a shell sets its own).
    static const PathConst& active();
    static void setActive(PathConst config);
};

}  // namespace textbook
