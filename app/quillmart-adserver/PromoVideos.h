#pragma once
// The promotion videos the local ad server offers: a few seconds of generated pictures and a
// short jingle per promoted app, encoded with libavcodec at start ("/promo/<id>.mp4"), and the
// video descriptor that lists them ("/promo/Video.json", "IconUrl" being the video's path).
#include <filesystem>
#include <string>

#include "app/quillmart-adserver/Promotions.h"

namespace qm::promo {

constexpr int kVideoWidth = 320, kVideoHeight = 180, kVideoFps = 25;
constexpr float kVideoSeconds = 3;

std::string videoDescriptor();
// One app's clip into `file`; false with a one-line error.
bool writeVideo(const PromotedApp& app, std::size_t index, const std::filesystem::path& file,
                std::string* error);

}  // namespace qm::promo
