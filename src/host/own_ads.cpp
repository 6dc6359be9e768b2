/*
 * Fetches an own ad's picture and turns it into a tappable menu. OwnAdDownloads starts the GET and
 * keeps its id until the answer arrives or cancelAll drops it. makeOwnAdButton then takes the
 * answer through three gates, HTTP result, image size and decoding, before it builds anything. A
 * refusal at any gate goes through failed(), which logs the reason with the server's host blanked
 * out and gives null.
 */
#include "host/own_ads.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/render/image_size.h"
#include "engine/render/texture_cache.h"
#include "host/ad_config.h"

namespace {

// The server's host (and port), as curl's messages name it.
std::string serverHost() {
    const std::string& server = ad_config::server();
    const size_t start = server.find("://");
    return start == std::string::npos ? server : server.substr(start + 3);
}

// Cuts at the last colon, so "host:8080" gives "host"; text without a colon comes back whole.
std::string hostOnly(const std::string& hostAndPort) {
    const size_t colon = hostAndPort.rfind(':');
    return colon == std::string::npos ? hostAndPort : hostAndPort.substr(0, colon);
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // find() matches an empty string at every position, so without this return the loop would
    // insert `with` forever.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement that itself contains `what` is
    // not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Why the image of a successful download cannot be used; nullopt when it can.
std::optional<std::string> imageProblem(const std::string& body) {
    std::optional<eng::ImageSize> size = eng::readImageSize(body);
    if (!size) return "not a PNG, JPEG, GIF or BMP image (" + std::to_string(body.size()) + " bytes)";
    const auto side = static_cast<uint32_t>(kMaxOwnAdSide);
    // Both limits are inclusive: a side of 2048 passes, 2049 is refused. This runs before
    // decoding, because a small file can declare a picture that needs far more memory than its
    // bytes.
    if (size->width < 1 || size->height < 1 || size->width > side || size->height > side)
        return "an image of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels (at most " + std::to_string(kMaxOwnAdSide) + " a side)";
    return std::nullopt;
}

eng::Menu* failed(const OwnAd& ad, long status, const std::string& error) {
    const std::string text = withoutServer(std::string(ad.name) + " image: " + error);
    eng::log::warning("画像データ取得失敗 %d %s", static_cast<int>(status), text.c_str());
    return nullptr;
}

}  // namespace

std::string withoutServer(std::string text) {
    const std::string host = serverHost();
    // The host with its port goes first. The other way round, "host:8080" would become "(ad
    // server):8080" and the port would stay in the log.
    replaceAll(text, host, "(ad server)");
    replaceAll(text, hostOnly(host), "(ad server)");
    return text;
}

std::string ownAdLink(const OwnAd& ad) { return ad_config::address(ad.linkPath); }

bool OwnAdDownloads::request(const OwnAd& ad, Done done) {
    const std::string url = ad_config::address(ad.imagePath);
    if (url.empty()) {
        eng::log::debug("%s: no own-ad server is configured, nothing is downloaded", ad.name);
        return false;
    }
    eng::HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = kOwnAdConnectTimeoutMs;
    request.totalTimeoutMs = kOwnAdTimeoutMs;
    request.maxBodyBytes = kMaxOwnAdBytes;
    request.logAs = std::string(ad.name) + " image";
    // The callback needs an id that get() returns only after the callback has been made, so both
    // share this cell. The answer must come after the push_back below; an earlier one would find
    // the id still 0.
    auto id = std::make_shared<uint64_t>();
    *id = eng::httpClient().get(std::move(request), [this, id, done = std::move(done)](const eng::HttpResponse& r) {
        // The id goes before `done` runs, so a callback that reads inFlight() or calls cancelAll()
        // no longer meets its own finished download.
        std::erase(ids_, *id);
        done(r);
    });
    ids_.push_back(*id);
    return true;
}

void OwnAdDownloads::cancelAll() {
    std::vector<uint64_t> ids;
    // Empties ids_ before the first cancel, so the loop walks a list that nothing else can change.
    ids.swap(ids_);
    for (uint64_t id : ids) eng::httpClient().cancel(id);
}

eng::Menu* makeOwnAdButton(const OwnAd& ad, const eng::HttpResponse& response, eng::MenuItem::Callback onTap) {
    if (!response.ok || response.status != 200)
        return failed(ad, response.status, response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
    if (std::optional<std::string> problem = imageProblem(response.body)) return failed(ad, response.status, *problem);
    // The ad's name is the texture's key here and the image name for both button states below, so
    // the two must stay the same.
    if (!eng::TextureCache::instance().addImageData(ad.name, response.body))
        return failed(ad, response.status, "the image cannot be decoded");
    eng::MenuItemImage* item = eng::MenuItemImage::create(ad.name, ad.name, std::move(onTap));
    item->setPosition(0, 0);
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Size picture = item->contentSize();
    // The smallest factor wins and 1 caps it, so small pictures are not enlarged. In a 1000 x 500
    // window the box is 120 x 100: a 240 x 100 picture gets min(1, 0.5, 1) = 0.5. The test keeps a
    // zero size out of the divisions.
    if (picture.width > 0 && picture.height > 0)
        item->setScale(std::min({1.0f, kOwnAdBoxWidth * window.width / picture.width,
                                 kOwnAdBoxHeight * window.height / picture.height}));
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(ad.x * window.width, ad.y * window.height);
    menu->setTag(ad.tag);
    return menu;
}
