/*
 * Builds one problem line in the caller's list, leaving out the field part when the path is empty.
 */
#include "platform/audio/data_problems.h"

namespace ember {

void DataProblems::Add(const std::string& path, const std::string& message) {
    out_.push_back(path.empty() ? file_ + ": " + message : file_ + ": " + path + ": " + message);
    ++count_;
}

}  // namespace ember
