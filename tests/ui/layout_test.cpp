// Every screen the player meets, on the phones they hold, at each of the player's text sizes: the
// title (with and without a best time, with a run to resume and a replay to watch), the level in
// play, a saved run watched (the widest clock, a boss gauge, the charged gauge, the developer's
// corner), the upgrade offer, the pause panel with the mage's sheet and its two questions, the
// settings panel from the title and over the pause panel, the death and the end panels with a
// new best (and a daily's, with its date), the Runs panel over a full history.
// At each size, with the insets of that phone's notch, status bar and home bar: no text or
// button overlaps another, none leaves the safe area, every button is at least 44 CSS pixels,
// the title's mage stands clear of them and its scenery clear of its words on a tall phone,
// nothing but a panel's own pieces lies on its card, the clock and the level stay in sight of
// an upgrade offer, a thumb waiting on the joystick leaves the mage in sight, the band along the
// top of a portrait phone stays within its top eighth, and the wand's whole reach is on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "platform/public/components/camera.h"
#include "platform/public/components/collider.h"
#include "platform/public/components/sprite.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/key_focus.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/render/atlas.h"
#include "platform/render/scene_interface.h"
#include "platform/render/text.h"
#include "player/contador.h"
#include "player/joystick_movement.h"
#include "player/player_life.h"
#include "player/shoot.h"
#include "progression/button_script.h"
#include "progression/card_text.h"
#include "progression/power_up_script.h"
#include "progression/upgrade_card.h"
#include "report/daily.h"
#include "report/run_history.h"
#include "report/run_report.h"
#include "support/test_scene.h"
#include "ui/pause.h"
#include "ui/resume_run.h"
#include "ui/watch_offer.h"
#include "ui/watch_panel.h"
#include "waves/enemie_generator.h"

namespace ember::test {
namespace {

struct Phone {
    const char* name;
    Vec2 pixels;             // the drawing buffer
    float ratio;             // device pixels per CSS pixel
    ScreenInsets cssInsets;  // top, right, bottom, left, CSS pixels
};

// The sizes the game was tried at in a phone's browser (CSS pixels at the phone's ratio), and
// three screens by their device pixels.
const Phone kPhones[] = {
    {"360x800", {1080, 2400}, 3, {24, 0, 0, 0}},             // a small phone, its status bar
    {"390x844", {1170, 2532}, 3, {47, 0, 34, 0}},            // a notch and a home bar
    {"412x915", {1236, 2745}, 3, {28, 0, 0, 0}},             // a camera hole
    {"430x932", {1290, 2796}, 3, {59, 0, 34, 0}},            // a tall notch
    {"768x1024", {1536, 2048}, 2, {20, 0, 0, 0}},            // a tablet
    {"844x390", {2532, 1170}, 3, {0, 47, 21, 47}},           // turned round: the notch at a side
    {"720x1600 px", {720, 1600}, 2, {24, 0, 0, 0}},          // a low-end phone
    {"1080x2400 px", {1080, 2400}, 2.625f, {28, 0, 16, 0}},  // gesture navigation
    {"1170x2532 px", {1170, 2532}, 3, {47, 0, 34, 0}},       // as the browser test's phone
};

// The player's text sizes: every screen lays out at each.
const float kTextSizes[] = {1, 1.25f, 1.5f};

constexpr float kMinButtonCss = 44;
// A thumb waiting on the joystick covers its resting ring and about a fingertip round it.
constexpr float kThumbCss = 44;
constexpr float kSlack = 0.5f;  // pixels of rounding

enum class Kind { Text, Button, Bar, Stick, Picture };

struct Piece {
    const Object* object;
    Kind kind;
    ScreenRect box;  // text: where its glyphs are drawn, outline included; the rest: the rectangle
};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x + kSlack < b.min.x + b.size.x && b.min.x + kSlack < a.min.x + a.size.x &&
           a.min.y + kSlack < b.min.y + b.size.y && b.min.y + kSlack < a.min.y + a.size.y;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x + kSlack &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y + kSlack;
}

bool IsIcon(const Piece& p) { return p.kind == Kind::Picture && p.object->Find<UiImage>()->color.a >= 1; }

bool IsAncestor(const Object* a, const Object* b) {
    for (const Object* o = b->ParentObject(); o; o = o->ParentObject())
        if (o == a) return true;
    return false;
}

std::string Describe(const ScreenRect& r) {
    std::ostringstream s;
    s << "(" << r.min.x << ", " << r.min.y << ") size (" << r.size.x << ", " << r.size.y << ")";
    return s.str();
}

class Layout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> problems;
        atlas_ = new Atlas;
        ASSERT_TRUE(
            atlas_->Build(LoadSpriteFolder(std::string(EMBER_DATA_DIR) + "/sprites", problems), problems));
        font_ = new Font;
        std::string error;
        ASSERT_TRUE(font_->Load(std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile, error)) << error;
    }
    static void TearDownTestSuite() {
        delete atlas_;
        delete font_;
    }

    // The glyphs of a label as the interface draws them.
    static ScreenRect TextBox(const Label& label, const ScreenRect& r, float scale, float textScale) {
        TextStyle style = LabelTextStyle(label, LabelPixelSize(label, r, scale, textScale, *font_));
        style.wrapWidth = r.size.x;
        float x = r.min.x + r.size.x * 0.5f;
        if (style.align == TextAlign::Left) x = r.min.x;
        if (style.align == TextAlign::Right) x = r.min.x + r.size.x;
        std::vector<ScreenQuad> quads;
        font_->Layout(label.text, style, {x, r.min.y + r.size.y * 0.5f}, 1, quads);
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const ScreenQuad& q : quads) {
            lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
            hi = {std::max(hi.x, q.min.x + q.size.x), std::max(hi.y, q.min.y + q.size.y)};
        }
        return {lo, hi - lo};
    }

    // What the player sees of the interface, in drawing order; a layer that covers the whole
    // screen and catches touches (a panel's dimming) hides everything drawn before it.
    struct Marked {
        std::vector<const Object*> sticks;  // joystick discs at rest
        std::vector<const Object*> bars;    // what draws a slider's bar: its fill's framed parent
        bool Has(const std::vector<const Object*>& v, const Object* o) const {
            return std::find(v.begin(), v.end(), o) != v.end();
        }
    };

    static void Walk(const Object& o, const Canvas& canvas, Vec2 screen, const Marked& marked,
                     std::vector<Piece>& out) {
        if (!o.ActiveInHierarchy()) return;
        if (const UiRect* rect = UiRect::Of(o)) {
            const ScreenRect r = rect->Rect();
            const UiImage* image = o.Find<UiImage>();
            const bool covers = r.Contains({0, 0}) && r.Contains(screen);
            if (image && image->raycast && covers) out.clear();
            const Label* label = o.Find<Label>();
            if (label && !label->text.empty() && label->color.a > 0)
                out.push_back({&o, Kind::Text, TextBox(*label, r, canvas.Scale(), canvas.TextScale())});
            const bool picture = image && image->color.a > 0 && !covers;
            const Kind kind = o.Find<Button>()                ? Kind::Button
                              : marked.Has(marked.bars, &o)   ? Kind::Bar
                              : marked.Has(marked.sticks, &o) ? Kind::Stick
                                                              : Kind::Picture;
            if (kind != Kind::Picture || picture) out.push_back({&o, kind, r});
        }
        for (const Object* child : o.Children()) Walk(*child, canvas, screen, marked, out);
    }

    static std::vector<Piece> Pieces(Scene& scene) {
        Marked marked;
        scene.ForEachObject([&](Object& o) {
            if (const JoystickMovement* j = o.Find<JoystickMovement>())
                marked.sticks.push_back(j->joystickBG.Get());
            if (const Slider* s = o.Find<Slider>()) {
                const Object* frame = s->fillRect.Get() ? s->fillRect.Get()->ParentObject() : nullptr;
                while (frame && !frame->Find<UiImage>()) frame = frame->ParentObject();
                marked.bars.push_back(frame);
            }
        });
        std::vector<Piece> out;
        const Vec2 screen = scene.GetEngine().ScreenSize();
        for (const Object* root : scene.Roots())
            if (const Canvas* c = root->Find<Canvas>()) Walk(*root, *c, screen, marked, out);
        return out;
    }

    // The screen rectangle of a world sprite.
    static ScreenRect SpriteOnScreen(const Object& o, const CameraView& view) {
        const Sprite& s = *o.Find<Sprite>();
        const AtlasRegion* frame = atlas_->FrameAt(s.image, s.clip, 0);
        SpriteDraw d;
        d.position = o.Position();
        d.size = frame->size * s.scale;
        d.pivot = frame->pivot;
        const WorldRect w = SpriteBounds(d);
        const Vec2 lo = view.WorldToScreen(w.min), hi = view.WorldToScreen(w.max);
        return {lo, hi - lo};
    }

    static Atlas* atlas_;
    static Font* font_;
};

Atlas* Layout::atlas_ = nullptr;
Font* Layout::font_ = nullptr;

struct Screen {
    const char* name;
    const char* scene;
    float storedBest;                         // the best time before the scene loads; 0: none
    std::function<void(TestScene&)> prepare;  // after the load and a first frame
    std::vector<const char*> clearOfPieces;   // world objects that no piece may cover
    bool reachOnScreen = false;               // the wand's reach around the mage is all in view
    // Interface roots whose pieces form the band along the top: on a portrait phone it takes
    // no more than kBand of the screen's height below the safe area's top.
    std::vector<const char*> band = {};
    // Interface objects that nothing drawn after them covers, a panel's card neither.
    std::vector<const char*> inSight = {};
    // A world object whose sprites (its own and its children's) keep clear of every text on a
    // tall portrait phone.
    const char* clearOfWords = nullptr;
};

constexpr float kBand = 0.125f;

Object& At(TestScene& t, const char* path) {
    Object* o = t.Find(path);
    if (!o) ADD_FAILURE() << "no " << path;
    return *o;
}

// The level in play at its most crowded band: the widest clock a run reaches, the first boss's
// gauge, the charged shot armed.
void InPlay(TestScene& t) {
    At(t, "Clock").Find<Contador>()->fTimer = 888.88f;
    At(t, "Player/Weapon").Find<Shoot>()->isCharged = true;
    At(t, "WaveCanvas/ZombieKingGauge/Bar").SetActive(true);
    t.Frames(1);
}

// The widest label a run reaches, and an offer whose cards say the longest things they say, ready.
void Offered(TestScene& t) {
    InPlay(t);
    At(t, "Levels").Find<PowerUpScript>()->currentlvl = 38;
    At(t, "Levels").Find<PowerUpScript>()->getXp(1000);
    t.Frames(30);
}

void Paused(TestScene& t) {
    InPlay(t);
    At(t, "Game").Find<Pause>()->p();
    t.Frames(1);
}

// The pause panel's button that asks its question.
std::function<void(TestScene&)> Asking(const char* button) {
    return [button](TestScene& t) {
        Paused(t);
        At(t, button).Find<Button>()->Click();
        t.Frames(1);
    };
}

// The settings panel with its longest values (the battery saver, three quarters volume), opened
// from the title or over the pause panel.
std::function<void(TestScene&)> InSettings(const char* opener) {
    return [opener](TestScene& t) {
        if (std::string(opener).starts_with("Canvas/PausePanel")) Paused(t);
        t.engine().Prefs().Set(Preference::FrameRateCap, 30);
        t.engine().Prefs().Set(Preference::MusicVolume, 0.75f);
        At(t, opener).Find<Button>()->Click();
        t.Frames(1);
    };
}

// A run that ends above the best time of 10, its texts at their widest: the sources of damage
// among them, the widest name first.
std::function<void(TestScene&)> Ending(bool death) {
    return [death](TestScene& t) {
        At(t, "Clock").Find<Contador>()->fTimer = 888.88f;
        RunReport& report = *At(t, "RunReport").Find<RunReport>();
        const Object& enemy = At(t, "Waves");
        report.EnemyHit(enemy, HitSource::ChargedFireball, 1000, 612, false);
        report.EnemyHit(enemy, HitSource::Fireball, 1000, 800, false);
        report.EnemyHit(enemy, HitSource::Wolf, 1000, 812, false);
        t.Frames(1);
        if (death) At(t, "Player").Find<PlayerLife>()->Hit(100);
        if (!death) At(t, "Waves").Find<EnemieGenerator>()->end();
        t.Frames(2);
    };
}

const std::vector<const char*> kTitleMage = {"Scenery/Mage", "Scenery/Wand"};

// A run kept and not finished: the title offers it, with the longest time it shows.
void Resumable(TestScene& t) {
    Object& resume = At(t, "Canvas/Resume");
    resume.SetActive(true);
    resume.Find<ResumeRun>()->label->text = "Resume run (88:88)";
    t.Frames(1);
}

// Where a saved replay can be opened, with a run to resume too, after a file was refused with
// the longest line the title says in the hint's place.
void WatchOffered(TestScene& t) {
    Resumable(t);
    WatchOffer& offer = *At(t, "Canvas/Watch").Find<WatchOffer>();
    offer.Offer();
    offer.Refuse("Damaged: not a replay this game can play");
    t.Frames(1);
}

// A saved run watched at its most crowded band, the bar at its widest time, at 4x.
void Watching(TestScene& t) {
    InPlay(t);
    At(t, "WatchCanvas/Watching").Find<WatchPanel>()->Show(0.5f, "88:88 / 88:88", 4);
    t.Frames(1);
}

// The daily of the widest date, ended above the day's best, as Ending shows it.
std::function<void(TestScene&)> DailyEnding(bool death) {
    return [death](TestScene& t) {
        const long long day = *ReadDate("2027-12-28");
        t.engine().Settings().SetFloat(BestKey(DailySeed(day)), 10);
        t.engine().Rng().Seed(DailySeed(day));
        std::vector<std::string> problems;
        ASSERT_TRUE(t.engine().LoadScene("level", problems));
        t.Frames(1);
        Ending(death)(t);
    };
}

// The Runs panel over a full history, each column at its widest.
void RunsShown(TestScene& t) {
    for (int i = 0; i < 100; ++i) {
        const RunEntry run{"2027-12-28", i % 2 ? "2027-12-28" : "", 888.88f, 41, 8888, HitSource::ChargedFireball,
                           RunEnd::Death, "boss strike"};
        t.engine().History().Append(RunEntryJson(run), 100);
    }
    At(t, "Canvas/Runs").Find<Button>()->Click();
    t.Frames(1);
}

const Screen kScreens[] = {
    {"title", "menu", 0, [](TestScene&) {}, kTitleMage, false, {}, {}, "Scenery"},
    {"title with a best time", "menu", 888.88f, [](TestScene&) {}, kTitleMage, false, {}, {}, "Scenery"},
    {"title with a run to resume", "menu", 888.88f, Resumable, kTitleMage, false, {}, {}, "Scenery"},
    {"title with a replay to watch", "menu", 888.88f, WatchOffered, kTitleMage, false, {}, {}, "Scenery"},
    {"settings from the title", "menu", 0, InSettings("Canvas/Settings"), {}},
    {"level in play", "level", 0, InPlay, {}, true, {"Canvas/Hud", "ChargeCanvas", "WaveCanvas", "XpCanvas"}},
    {"watch view", "level", 0, Watching, {}, true, {"Canvas/Hud", "ChargeCanvas", "WaveCanvas", "XpCanvas"}},
    {"upgrade offer", "level", 0, Offered, {}, false, {}, {"Canvas/Hud/Clock", "XpCanvas/XpBar"}},
    {"pause panel", "level", 0, Paused, {}},
    {"restart question", "level", 0, Asking("Canvas/PausePanel/Card/Restart"), {}},
    {"leave question", "level", 0, Asking("Canvas/PausePanel/Card/Menu"), {}},
    {"settings over the pause panel", "level", 0, InSettings("Canvas/PausePanel/Card/Settings"), {}},
    {"death panel, new best", "level", 10, Ending(true), {}},
    {"end panel, new best", "level", 10, Ending(false), {}},
    {"daily death panel, the day's best beaten", "level", 0, DailyEnding(true), {}},
    {"daily end panel, the day's best beaten", "level", 0, DailyEnding(false), {}},
    {"runs panel", "menu", 0, RunsShown, {}},
};

TEST_F(Layout, EveryScreenFitsEveryPhoneInsideItsSafeArea) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        TestScene t;
        t.engine().Log().SetDeveloperRun(true);  // the developer's corner is shown too
        if (screen.storedBest > 0) t.engine().Settings().SetFloat("m", screen.storedBest);
        std::vector<std::string> problems;
        ASSERT_TRUE(t.engine().LoadScene(screen.scene, problems)) << (problems.empty() ? "" : problems[0]);
        t.Frames(1);
        screen.prepare(t);
        for (const std::string& line : t.Log()) ASSERT_FALSE(line.starts_with("error")) << line;
        Scene& scene = t.scene();
        for (const float textScale : kTextSizes)
        for (const Phone& phone : kPhones) {
            SCOPED_TRACE(std::string(phone.name) + ", text at " + std::to_string(int(textScale * 100)) + "%");
            t.engine().Prefs().Set(Preference::TextSize, textScale);
            const ScreenInsets& c = phone.cssInsets;
            t.engine().SetScreenSize(phone.pixels);
            t.engine().SetSafeInsets(
                {c.top * phone.ratio, c.right * phone.ratio, c.bottom * phone.ratio, c.left * phone.ratio});
            const ScreenRect safe = SafeScreenRect(phone.pixels, t.engine().SafeInsets());
            const std::vector<Piece> pieces = Pieces(scene);
            ASSERT_FALSE(pieces.empty());
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const Piece& a = pieces[i];
                EXPECT_TRUE(Inside(a.box, safe)) << a.object->Path() << " at " << Describe(a.box)
                                                 << " leaves the safe area " << Describe(safe);
                if (a.kind == Kind::Button) {
                    EXPECT_GE(std::min(a.box.size.x, a.box.size.y), kMinButtonCss * phone.ratio - kSlack)
                        << a.object->Path() << " is " << a.box.size.x / phone.ratio << " x "
                        << a.box.size.y / phone.ratio << " CSS pixels";
                }
                for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                    const Piece& b = pieces[j];
                    // A picture may lie under other pieces; only no text on an icon (a glow may).
                    const bool picture = a.kind == Kind::Picture || b.kind == Kind::Picture;
                    const bool textOnIcon = (a.kind == Kind::Text && IsIcon(b)) || (b.kind == Kind::Text && IsIcon(a));
                    if ((picture && !textOnIcon) || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object))
                        continue;
                    EXPECT_FALSE(Overlap(a.box, b.box))
                        << a.object->Path() << " " << Describe(a.box) << " overlaps " << b.object->Path()
                        << " " << Describe(b.box);
                }
            }
            const Camera* camera = nullptr;
            scene.ForEachObject([&](Object& o) {
                if (!camera) camera = o.Find<Camera>();
            });
            const CameraView view = camera->View();
            for (const char* path : screen.clearOfPieces) {
                const ScreenRect clear = SpriteOnScreen(At(t, path), view);
                for (const Piece& p : pieces)
                    EXPECT_FALSE(Overlap(clear, p.box)) << p.object->Path() << " covers " << path;
            }
            const bool tallPortrait = phone.pixels.y > 1.7f * phone.pixels.x;
            if (screen.clearOfWords && tallPortrait) {
                std::vector<const Object*> scenery;
                const auto collect = [&](const auto& self, const Object& o) -> void {
                    if (o.Find<Sprite>()) scenery.push_back(&o);
                    for (const Object* child : o.Children()) self(self, *child);
                };
                collect(collect, At(t, screen.clearOfWords));
                for (const Object* o : scenery)
                    for (const Piece& p : pieces) {
                        if (p.kind != Kind::Text) continue;
                        EXPECT_FALSE(Overlap(SpriteOnScreen(*o, view), p.box))
                            << o->Path() << " stands behind " << p.object->Path();
                    }
            }
            // A panel's card: nothing lies on it but its own pieces.
            for (const Piece& card : pieces) {
                if (!card.object->Find<KeyFocus>() || !card.object->Find<UiImage>()) continue;
                for (const Piece& p : pieces) {
                    if (p.object == card.object || IsAncestor(card.object, p.object)) continue;
                    EXPECT_FALSE(Overlap(card.box, p.box))
                        << p.object->Path() << " " << Describe(p.box) << " lies on the card "
                        << card.object->Path() << " " << Describe(card.box);
                }
            }
            for (const char* path : screen.inSight) {
                const Object& o = At(t, path);
                const UiRect& rect = *UiRect::Of(o);
                const Label* label = o.Find<Label>();
                const ScreenRect box = label ? TextBox(*label, rect.Rect(), rect.Scale(), textScale) : rect.Rect();
                const auto self = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.object == &o; });
                for (auto p = self == pieces.end() ? pieces.begin() : self + 1; p != pieces.end(); ++p) {
                    if (IsAncestor(&o, p->object) || IsAncestor(p->object, &o)) continue;
                    EXPECT_FALSE(Overlap(box, p->box)) << p->object->Path() << " covers " << path;
                }
            }
            // A thumb waiting on the joystick's resting ring leaves the mage in sight.
            const Object* mage = t.Find("Player/Graphic");
            for (const Piece& p : pieces) {
                if (p.kind != Kind::Stick || !mage) continue;
                const float thumb = kThumbCss * phone.ratio;
                const ScreenRect covered{p.box.min - Vec2(thumb, thumb), p.box.size + Vec2(thumb, thumb) * 2};
                EXPECT_FALSE(Overlap(covered, SpriteOnScreen(*mage, view)))
                    << "a thumb on the joystick at " << Describe(p.box) << " covers the mage";
            }
            for (const char* root : screen.band) {
                if (!tallPortrait) break;
                const float safeTop = safe.min.y + safe.size.y;
                for (const Piece& p : pieces) {
                    if (!p.object->Path().starts_with(root)) continue;
                    EXPECT_LE(safeTop - p.box.min.y, kBand * phone.pixels.y)
                        << p.object->Path() << " reaches " << (safeTop - p.box.min.y) / phone.pixels.y * 100
                        << "% of the screen down";
                }
            }
            if (screen.reachOnScreen) {
                const Object& weapon = At(t, "Player/Weapon");
                const float reach = weapon.Find<CircleCollider>()->radius;
                const WorldRect seen = view.VisibleRect();
                const Vec2 at = weapon.Position();
                EXPECT_TRUE(seen.min.x <= at.x - reach && at.x + reach <= seen.max.x &&
                            seen.min.y <= at.y - reach && at.y + reach <= seen.max.y)
                    << "the wand reaches " << reach << " units; the view is " << seen.max.x - seen.min.x
                    << " x " << seen.max.y - seen.min.y;
            }
        }
    }
}

// A panel hides what lies behind its card: the card's fill is opaque (the clock no longer reads
// through the death card of a landscape phone) and the world around it is dimmed to a fifth.
TEST_F(Layout, PanelCardsAreOpaqueOverADimmedWorld) {
    for (const Screen& screen : kScreens) {
        if (std::string(screen.scene) != "level") continue;
        SCOPED_TRACE(screen.name);
        TestScene t;
        std::vector<std::string> problems;
        ASSERT_TRUE(t.engine().LoadScene(screen.scene, problems));
        t.Frames(1);
        screen.prepare(t);
        int cards = 0;
        t.scene().ForEachObject([&](Object& o) {
            if (!o.ActiveInHierarchy() || !o.Find<KeyFocus>()) return;
            ++cards;
            const UiImage& card = *o.Find<UiImage>();
            EXPECT_EQ(card.color.a, 1) << o.Path();
            const AtlasRegion& frame = *atlas_->FrameAt(card.sprite, "", 0);
            const Image& atlas = atlas_->image();
            for (int y = frame.border[1]; y < frame.pixels.h - frame.border[3]; ++y)
                for (int x = frame.border[0]; x < frame.pixels.w - frame.border[2]; ++x) {
                    const std::size_t pixel = std::size_t(frame.pixels.y + y) * std::size_t(atlas.width) +
                                              std::size_t(frame.pixels.x + x);
                    const std::size_t at = pixel * 4 + 3;  // its alpha
                    ASSERT_EQ(atlas.rgba[at], 255)
                        << o.Path() << ": " << card.sprite << " lets through at " << x << ", " << y;
                }
            const UiImage& dim = *o.ParentObject()->Find<UiImage>();
            EXPECT_GE(dim.color.a, 0.8f) << o.ParentObject()->Path();
        });
        const bool inPlay = screen.name == std::string("level in play") || screen.name == std::string("watch view");
        EXPECT_EQ(cards, inPlay ? 0 : 1);
    }
}

// Every text a card says, at every pick a run can make of its kind and with the values those
// picks leave, fits its card line by line: no line broken at a space, and no more than three
// lines (a fourth sits on the card's frame). Every phone, 360 points wide or more, shows the
// cards at the same layout.
constexpr int kCardLines = 3;

TEST_F(Layout, EveryCardSaysEachOfItsTextsOnItsCardUnbroken) {
    TestScene t;
    std::vector<std::string> problems;
    ASSERT_TRUE(t.engine().LoadScene("level", problems));
    t.Frames(1);
    ButtonScript& bs = *t.Find("Upgrades")->Find<ButtonScript>();
    for (Object* card : t.Find("UpgradeCanvas/Panel/Cards/Slot2")->Children()) {
        const UpgradeCard* c = card->Find<UpgradeCard>();
        if (!c) continue;
        const Label& label = *c->text;
        const float room = label.GetObject().Find<UiRect>()->size.x;
        for (int pick = 1; pick <= OfferedWhileAtMost(c->kind) + 1; ++pick) {
            const std::string text = CardText(bs, c->kind);
            SCOPED_TRACE(text);
            int lines = 0;
            for (std::size_t from = 0; from <= text.size(); ++lines) {
                const std::size_t to = std::min(text.find('\n', from), text.size());
                EXPECT_LE(font_->LineWidth(std::string_view(text).substr(from, to - from), label.fontSize), room)
                    << card->Path() << ", pick " << pick;
                from = to + 1;
            }
            EXPECT_LE(lines, kCardLines) << card->Path() << ", pick " << pick;
            bs.Apply(c->kind);
            t.Frames(1);  // a companion's set-up
        }
    }
}

}  // namespace
}  // namespace ember::test
