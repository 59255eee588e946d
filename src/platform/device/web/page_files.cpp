/*
 * Hands downloads and file picks over to the page's script, through functions set on Module.
 */
#include "platform/device/web/page_files.h"

#include <emscripten.h>

namespace ember {

namespace {

// `slice` copies the bytes out of the heap, so the page's copy outlives the caller's string.
EM_JS(void, ember_offer_download, (const char* name, const char* bytes, int length), {
    Module.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, ember_pick_file, (double max_bytes), { Module.pickFile(max_bytes); });

}  // namespace

void OfferDownload(const std::string& name, const std::string& bytes) {
    ember_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void PickFile(std::size_t maxBytes) { ember_pick_file(static_cast<double>(maxBytes)); }

}  // namespace ember
