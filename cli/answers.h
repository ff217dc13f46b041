#pragma once
// The answers file of `vantix exec`: a JSON object whose "messages" list answers the message
// boxes in the order they appear, by the English name of a button ("Yes", "No", "OK", "Cancel",
// "Abort", "Retry", "Ignore", in any letter case).

#include <deque>
#include <string>
#include <vector>

namespace vantix::cli {

struct Answers {
    std::deque<int> messages;  // VbMsgBoxResult answers, in order
};

// Reads and checks the file; UsageError naming the file and what is wrong (an unknown key or
// button, a value of the wrong kind, text that is not JSON).
Answers ReadAnswersFile(const std::string& path);

// The English name of a button's answer ("Yes" for vbYes), and the answer of a name (0: none).
std::string sButtonName(int answer);
int ButtonOfName(const std::string& name);
// The buttons of a message-box style by name, "Yes/No".
std::string sButtonNames(const std::vector<int>& answers);

}  // namespace vantix::cli
