// The scenario runner: drives the game headless from a text file of commands, one per line
// (`#` starts a comment), and checks what happens. `emberwood --help` lists the commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/scenario_pad.h"
#include "platform/public/engine/math.h"
#include "platform/render/image.h"

namespace ember {

class CallArg;
class Engine;
class Object;
struct FieldSpot;

class ScenarioRunner {
public:
    enum class Status { Ok, ExpectFailed, Error };
    struct Result {
        Status status = Status::Ok;
        std::string output;  // what the line printed (get, log, count) or why it failed
    };

    // Seeds the scenes its lines ask for as a game's host does (see the source).
    explicit ScenarioRunner(Engine& engine);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs one line; `where` ("file.scn:12") prefixes failure messages.
    Result Execute(const std::string& line, const std::string& where);
    // Runs a whole file; prints outputs to stdout and failures to stderr. Returns the exit
    // code: 0 all passed, 1 an expect failed, 2 a line could not be run.
    int RunFile(const std::string& path);
    // What `emberwood --help` says about scenario files: written from the command table.
    static std::string Help();

    // Draws the current frame into a PNG; set by the app when a renderer exists.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Draws the current frame into `frame` (RGBA, rows top to bottom), for `pixel`.
    std::function<bool(Image& frame, std::string& error)> capture;
    // Starts the autopilot with a profile and a seed for its own choices, or stops it ("off");
    // set by the app, which has the art it sees with. While it flies, `beforeFrame` runs before
    // every frame that `run` and `frames` advance.
    std::function<bool(const std::string& profile, unsigned seed, std::string& error)> autopilot;
    std::function<void(float realSeconds)> beforeFrame;
    float FrameSeconds() const { return frame_; }

private:
    struct Value;
    // A line as its command sees it: the text without its comment, and its words after the
    // command's own.
    struct Line {
        const std::string& text;
        const std::vector<std::string>& words;
        const std::vector<std::string>& args;
    };
    // One command: its name, its arguments and what it does (for --help), and how it runs.
    struct Command {
        const char* name;
        const char* arguments;
        const char* description;
        Result (ScenarioRunner::*run)(const Line& line);
    };
    static const std::vector<Command>& Commands();

    Result Fail(Status s, const std::string& message) const;
    Result WrongArguments(const Line& line) const;
    // `line` names a number outside [lo, hi]: NaN, infinity, or more than the value it sets holds.
    Result OutOfRange(const Line& line, double lo, double hi) const;
    static bool Argument(const std::string& word, CallArg& arg, std::string& error);
    void Advance(int frames);
    Object* FindObject(const std::string& target, std::string& error) const;
    bool Evaluate(const std::vector<std::string>& words, Value& out, std::string& error) const;
    bool FindField(const std::string& expr, FieldSpot& spot, std::string& error) const;
    bool ReadField(const std::string& expr, Value& out, std::string& error) const;
    bool WriteField(const std::string& expr, const std::string& text, std::string& error);

    Result Seed(const Line& line);
    Result Date(const Line& line);
    Result FrameLength(const Line& line);
    Result Load(const Line& line);
    Result Run(const Line& line);
    Result Frames(const Line& line);
    Result Speed(const Line& line);
    Result Get(const Line& line);
    Result Set(const Line& line);
    Result Call(const Line& line);
    Result Press(const Line& line);
    Result Touch(const Line& line);
    Result Key(const Line& line);
    Result Pad(const Line& line);
    Result Vibrator(const Line& line);
    Result Spawn(const Line& line);
    Result Count(const Line& line);
    Result Expect(const Line& line);
    Result Log(const Line& line);
    Result Screen(const Line& line);
    Result Screenshot(const Line& line);
    Result Pixel(const Line& line);
    Result Contrast(const Line& line);
    // The current frame's colour at the screen pixel the words `x` `y` name, or why not.
    Result ColourAt(const std::string& x, const std::string& y, Color& colour);
    Result Autopilot(const Line& line);

    std::string ScenePath(const std::string& nameOrPath) const;

    Engine& engine_;
    std::string shared_;  // what the game shared during the line being run
    float frame_ = 0.02f;  // real seconds per frame
    std::string baseDir_;  // scene file paths in a scenario are relative to its own folder
    ScenarioPad pad_;
};

}  // namespace ember
