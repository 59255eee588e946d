// What is wrong with a sound file, for the designer: one line per problem, with the file and
// the path of the field ("fireball_cast_1.json: voices[0].wave: expected one of ...").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ember {

class DataProblems {
public:
    DataProblems(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}

    void Add(const std::string& path, const std::string& message);
    // Whether anything was reported through this file's problems.
    bool Any() const { return count_ > 0; }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<std::string>& out_;
    int count_ = 0;
};

}  // namespace ember
