// A text field that the copies of a template share with it until one of them is given another
// text: a sound's clip name, copied with each of a crowd's hits, takes no characters (and no
// trip to the system allocator) of its own. It reads as a `const std::string&`, takes a
// `std::string` or a literal, and compares with texts:
//     source.clip = "fireball_impact_1";
//     if (source.clip == "chime") ...
//     player.Play(source.clip, ...);  // a std::string_view or const std::string& parameter
// Its scene data and scenario lines are those of a std::string field. The game runs on one
// thread, and so does the sharing.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace ember {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text) { Set(std::move(text)); }
    SharedText(const char* text) : SharedText(std::string(text)) {}
    SharedText(const SharedText& o) noexcept : shared_(o.shared_) {
        if (shared_) ++shared_->uses;
    }
    SharedText(SharedText&& o) noexcept : shared_(std::exchange(o.shared_, nullptr)) {}
    SharedText& operator=(const SharedText& o) noexcept {
        SharedText kept(o);
        std::swap(shared_, kept.shared_);
        return *this;
    }
    SharedText& operator=(SharedText&& o) noexcept {
        std::swap(shared_, o.shared_);
        return *this;
    }
    SharedText& operator=(std::string text) {
        Set(std::move(text));
        return *this;
    }
    SharedText& operator=(const char* text) { return *this = std::string(text); }
    ~SharedText() { Release(); }

    const std::string& Text() const { return shared_ ? shared_->text : Empty(); }
    operator const std::string&() const { return Text(); }
    operator std::string_view() const { return Text(); }
    bool empty() const { return Text().empty(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.shared_ == b.shared_ || a.Text() == b.Text();
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.Text() == b; }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.Text() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.Text() == b; }

private:
    struct Shared {
        unsigned uses;
        std::string text;
    };
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    // The same text keeps what it shares; a text of its own is changed in place.
    void Set(std::string text) {
        if (Text() == text) return;
        if (text.empty()) return Release();
        if (shared_ && shared_->uses == 1) {
            shared_->text = std::move(text);
            return;
        }
        Release();
        shared_ = new Shared{1, std::move(text)};
    }
    void Release() {
        if (shared_ && --shared_->uses == 0) delete shared_;
        shared_ = nullptr;
    }

    Shared* shared_ = nullptr;
};

}  // namespace ember
