#pragma once
// The cross-promotion the local ad server offers: a few made-up apps of the maker, a descriptor
// per promotion view kind ("/promo/<Kind>.json", pictures named by path) and a generated picture
// per app and kind ("/promo/<id>-<Kind>.png") in the view's shape.
#include <string>
#include <vector>

namespace qm::promo {

struct PromotedApp {
    const char* id;
    const char* title;
    const char* tagline;
};

struct PictureShape {
    const char* kind;
    int width, height;
};

const std::vector<PromotedApp>& apps();
const std::vector<PictureShape>& shapes();
// {"AppsList-Android": [{"AppTitle", "IconUrl" (a path on this server), "Id"} ...], "AppsList-iOS": []}
std::string descriptor(const PictureShape& shape);
std::string renderPicture(const PromotedApp& app, const PictureShape& shape, std::size_t index);

}  // namespace qm::promo
