/*
 * Reads a pad's answer as a number within a range, telling a refusal through the session's
 * prompts.
 */
#include "domain/pad_answer.h"

#include "core/session/session.h"

namespace jux {

std::optional<double> padAnswer(Session &s, const QString &answer, const NumberRange &range)
{
    // "0" never reaches TypedNumber::read, so it is neither checked against the range nor told.
    if (answer == QLatin1String("0"))
        return 0.0;
    const TypedNumber n = TypedNumber::read(answer, range);
    if (!n) {
        if (s.prompts)
            s.prompts->message(n.refusal());
        return std::nullopt;
    }
    return n.value();
}

} // namespace jux
