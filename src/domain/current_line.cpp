/*
 * Picks the order line the panel points at from the working context, falling back to the first
 * line.
 */
#include "domain/current_line.h"

namespace jux {

std::optional<OrderLine> currentLine(const WorkingContext &ctx)
{
    if (ctx.masadetay.isEmpty())
        return std::nullopt;
    const int row = ctx.masadetay_row;
    if (row >= 0 && row < ctx.masadetay.size())
        return ctx.masadetay.at(row);
    return ctx.masadetay.first();
}

} // namespace jux
