#pragma once
// Page and item names to file locations inside the book package. Nothing here touches the disk.
#include <string>

namespace textbook {

class ResolvePath {
  public:
    static constexpr const char* MOVIE_EXTENSION = ".movie";

    static std::string resolveOther(const std::string& name);  // root: name + extension
    static std::string resolveDir(const std::string& name);    // dir/ + name + extension (traced)
    static std::string resolvePage(const std::string& name);   // page/ + name + extension
    static std::string resolveSwf(const std::string& name);    // swf/ + name
    static std::string resolveGame(const std::string& name);   // game/ + name
    static std::string resolveMovie(const std::string& name);  // video/ + name

    // The package root of the active configuration: the application folder on a PC, else FOLDER_PATH.
    static std::string packageRoot();
};

}  // namespace textbook
