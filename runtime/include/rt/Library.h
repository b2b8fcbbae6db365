#pragma once
// A loaded movie's library: new instances of its exported symbols, made by export name.
#include <memory>
#include <string>

namespace rt {

class DisplayObject;
class Sound;

namespace movie {
struct MovieData;
}
namespace detail {
class MovieCatalog;
}

class Library {
public:
    enum class Kind { Missing, Clip, Button, Shape, Bitmap, Sound, Text };

    explicit Library(std::shared_ptr<detail::MovieCatalog> catalog);
    ~Library();

    // Case-sensitive lookup by export name.
    Kind kindOf(const std::string& exportName) const;
    // A new display object for a clip, button, shape, bitmap or text symbol; null when missing or a sound.
    std::shared_ptr<DisplayObject> createObject(const std::string& exportName) const;
    // A new sound for a sound symbol; null when missing or not a sound.
    std::shared_ptr<Sound> createSound(const std::string& exportName) const;

    const movie::MovieData& data() const;

private:
    std::shared_ptr<detail::MovieCatalog> catalog_;
};

}  // namespace rt
