/*
 * Answers lookups by export name for one movie, leaving object building to the shared catalog.
 * Each lookup first finds the symbol in the movie's data; the two create calls then pass its id to
 * the catalog. An unknown name gives Missing or a null pointer.
 */
#include "rt/Library.h"

#include "MovieCatalog.h"
#include "rt/MovieData.h"

namespace rt {

Library::Library(std::shared_ptr<detail::MovieCatalog> catalog) : catalog_(std::move(catalog)) {}
Library::~Library() = default;

const movie::MovieData& Library::data() const {
    return catalog_->data();
}

Library::Kind Library::kindOf(const std::string& exportName) const {
    const movie::Symbol* s = catalog_->data().findExport(exportName);
    if (!s) return Kind::Missing;
    switch (s->kind()) {
        case movie::SymbolKind::Clip:
            return Kind::Clip;
        case movie::SymbolKind::Button:
            return Kind::Button;
        case movie::SymbolKind::Shape:
            return Kind::Shape;
        case movie::SymbolKind::Bitmap:
            return Kind::Bitmap;
        case movie::SymbolKind::Sound:
            return Kind::Sound;
        case movie::SymbolKind::Text:
            return Kind::Text;
    }
    return Kind::Missing;
}

std::shared_ptr<DisplayObject> Library::createObject(const std::string& exportName) const {
    const movie::Symbol* s = catalog_->data().findExport(exportName);
    if (!s || s->kind() == movie::SymbolKind::Sound) return nullptr;
    return catalog_->instantiate(s->id);
}

std::shared_ptr<Sound> Library::createSound(const std::string& exportName) const {
    const movie::Symbol* s = catalog_->data().findExport(exportName);
    if (!s) return nullptr;
    auto sound = catalog_->soundOf(s->id);
    // The caller gets its own Sound object, copied from the catalog's answer. A symbol of another
    // kind needs no check here: soundOf returns nothing for it.
    return sound ? std::make_shared<Sound>(*sound) : nullptr;
}

}  // namespace rt
