#include "domain/pad_answer.h"

#include "core/text/formats.h"

#include <QtMath>

namespace jux {

std::optional<double> padNumber(const QString &answer)
{
    QString text = answer;
    text.replace(u',', u'.');
    double value = 0;
    if (!Formats::parseKeypadNumber(text, &value) || !qIsFinite(value))
        return std::nullopt;
    return value;
}

} // namespace jux
