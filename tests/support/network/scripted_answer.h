#pragma once

#include "core/network/http_types.h"

#include <QCoroTask>

#include <deque>
#include <memory>
#include <optional>

namespace vevuvi::testing {

// The response that a scripted fake's answer (with its statusCode, headers and body) makes.
template <typename Answer>
HttpResponse scriptedResponse(const Answer &answer, HttpRequest request)
{
    HttpResponse response;
    response.statusCode = answer.statusCode;
    response.headers = answer.headers;
    response.data = answer.body;
    response.request = std::move(request);
    return response;
}

// How the scripted fakes hand out their answers: a held answer waits until the test lets it
// go, oldest first; any other comes on a later turn of the event loop, as a real one would.
class AnswerGate {
public:
    QCoro::Task<void> pass(bool hold);

    int heldCount() const { return int(_held.size()); }
    // Lets the oldest held answer go on.
    void release();

private:
    std::deque<std::shared_ptr<bool>> _held;
};

// The next answer of a script: the first, used up unless it is the last, which repeats.
template <typename Answer>
std::optional<Answer> nextScripted(std::deque<Answer> &answers)
{
    if (answers.empty())
        return std::nullopt;
    Answer answer = answers.front();
    if (answers.size() > 1)
        answers.pop_front();
    return answer;
}

} // namespace vevuvi::testing
