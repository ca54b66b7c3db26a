/*
 * Cuts a scaled image copy along the edges of a bounds rectangle, so that the part wholly inside
 * is separate from the parts crossing an edge. axisSpans works on one axis at a time;
 * splitCopyAtBounds calls it for columns and rows, cuts tall rows into bands by output area, then
 * pairs every row with every column. Source pixels falling wholly outside are dropped, but
 * crossing pieces are not clipped and still reach past the bounds.
 */
#include "engine/render/copy_split.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Source pixels [from, to) and the whole output pixels they cover.
struct Span {
  int from = 0, to = 0;
  float destFrom = 0, destTo = 0;
};

// Up to three spans along one axis: the pixels crossing the low edge of
// [lo, hi), those wholly inside, those crossing the high edge.
std::vector<Span> axisSpans(int source, int sourceLength, float dest, float destLength, int lo,
                            int hi) {
  // For example, 4 source pixels drawn 40 wide from -5 into [0, 30) are 10 wide each: first 0,
  // innerFrom 1, innerTo 3, last 4. The spans cover outputs -5 to 5, 5 to 25 and 25 to 35.
  std::vector<Span> spans;
  if (sourceLength <= 0 || !(destLength > 0.0f) || hi <= lo) return spans;
  const double perPixel = static_cast<double>(destLength) / sourceLength;
  const auto index = [&](double edge, bool up) {
    const double i = (edge - dest) / perPixel;
    return static_cast<int>(
        std::clamp(up ? std::ceil(i) : std::floor(i), 0.0, static_cast<double>(sourceLength)));
  };
  // Neighbouring spans round the same shared edge, so they meet without gap or overlap.
  const auto edgeOf = [&](int i) { return static_cast<float>(std::round(dest + i * perPixel)); };
  const int first = index(lo, false);
  const int last = index(hi, true);
  if (last <= first) return spans;
  // The clamps keep the four cuts in ascending order even when one enlarged pixel crosses both
  // edges; the inner span is then empty and skipped.
  const int innerFrom = std::clamp(index(lo, true), first, last);
  const int innerTo = std::clamp(index(hi, false), innerFrom, last);
  for (const auto& [a, b] :
       {std::pair{first, innerFrom}, std::pair{innerFrom, innerTo}, std::pair{innerTo, last}}) {
    if (b <= a || edgeOf(b) <= edgeOf(a)) continue;
    spans.push_back({source + a, source + b, edgeOf(a), edgeOf(b)});
  }
  return spans;
}

}  // namespace

// Edges that touch the bounds count as fitting.
bool copyFitsIn(const CopyPlacement& copy, const PixelBounds& bounds) {
  return copy.destX >= static_cast<float>(bounds.x) && copy.destY >= static_cast<float>(bounds.y) &&
         copy.destX + copy.destW <= static_cast<float>(bounds.x + bounds.w) &&
         copy.destY + copy.destH <= static_cast<float>(bounds.y + bounds.h);
}

std::vector<CopyPlacement> splitCopyAtBounds(const CopyPlacement& copy, const PixelBounds& bounds,
                                             double maxPiecePixels) {
  const std::vector<Span> across =
      axisSpans(copy.sourceX, copy.sourceW, copy.destX, copy.destW, bounds.x, bounds.x + bounds.w);
  const std::vector<Span> down =
      axisSpans(copy.sourceY, copy.sourceH, copy.destY, copy.destH, bounds.y, bounds.y + bounds.h);
  // Rows of the part wholly inside, in bands of at most `maxPiecePixels`.
  std::vector<Span> rows;
  for (const Span& row : down) {
    const double width = across.empty() ? 0.0 : across.back().destTo - across.front().destFrom;
    // Output area of one source row over the full width. At 400 pixels a row and a limit of 1000,
    // a band is 2 rows, so 5 rows split into 2, 2 and 1. A band has at least one row, which may
    // alone exceed the limit.
    const double rowPixels = width * (row.destTo - row.destFrom) / (row.to - row.from);
    const int band =
        rowPixels > 0.0 ? std::max(1, static_cast<int>(maxPiecePixels / rowPixels)) : row.to;
    if (row.to - row.from <= band) {
      rows.push_back(row);
      continue;
    }
    const double perPixel = static_cast<double>(copy.destH) / copy.sourceH;
    const auto edgeOf = [&](int i) {
      return static_cast<float>(std::round(copy.destY + (i - copy.sourceY) * perPixel));
    };
    for (int from = row.from; from < row.to; from += band) {
      const int to = std::min(row.to, from + band);
      // The outer ends reuse the span's own edges, so bands join the neighbouring spans exactly.
      rows.push_back({from, to, from == row.from ? row.destFrom : edgeOf(from),
                      to == row.to ? row.destTo : edgeOf(to)});
    }
  }
  std::vector<CopyPlacement> pieces;
  for (const Span& row : rows) {
    // When shrinking, a band can round to zero height and has nothing to draw.
    if (!(row.destTo > row.destFrom)) continue;
    for (const Span& column : across) {
      // Starting from the whole copy carries over whatever is not overwritten below.
      CopyPlacement piece = copy;
      piece.sourceX = column.from;
      piece.sourceW = column.to - column.from;
      piece.destX = column.destFrom;
      piece.destW = column.destTo - column.destFrom;
      piece.sourceY = row.from;
      piece.sourceH = row.to - row.from;
      piece.destY = row.destFrom;
      piece.destH = row.destTo - row.destFrom;
      pieces.push_back(piece);
    }
  }
  return pieces;
}

}  // namespace engine
