/*
 * Places rectangles on a page without overlap, using a skyline that records how far down each
 * stretch of the width is filled. `Pack` tries one page size and either places everything or
 * returns nothing. `PackSmallest` calls it on growing pages until one works, and throws when none
 * does. Padding is added to each size, so placements mark the picture's own corner, not that of
 * its padding.
 */
#include "bake/kit/paint/RectPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace bake {
namespace {

// A stretch of the skyline; `y` is the first free row beneath what is placed there.
struct Segment {
    int x;
    int width;
    int y;
};

}  // namespace

std::optional<std::vector<RectPacker::Placement>> RectPacker::Pack(const std::vector<glm::ivec2>& sizes,
                                                                   glm::ivec2 page, int padding) {
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tall rectangles go first, so that later ones fill in beside them. The index settles ties,
    // since `std::sort` does not keep equal items in order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (sizes[a].y != sizes[b].y) return sizes[a].y > sizes[b].y;
        if (sizes[a].x != sizes[b].x) return sizes[a].x > sizes[b].x;
        return a < b;
    });
    // The skyline: the top edge of what is placed, as segments from left to right. Each rectangle takes
    // its size plus the padding on its right and bottom; the page's left and top edges get theirs here.
    std::vector<Segment> skyline{{padding, page.x - padding, padding}};
    std::vector<Placement> placements(sizes.size());
    for (int index : order) {
        const int w = sizes[index].x + padding, h = sizes[index].y + padding;
        int bestY = 1 << 30, bestX = 0;
        std::size_t bestSegment = skyline.size();
        for (std::size_t s = 0; s < skyline.size(); ++s) {
            const int x = skyline[s].x;
            // Segments run from left to right, so once one starts too far right, the rest do too.
            if (x + w > page.x) break;
            int y = 0, covered = 0;
            // A rectangle may span several segments and must clear the lowest-reaching one: across
            // rows 10 and 24 it starts at 24.
            for (std::size_t t = s; t < skyline.size() && covered < w; ++t) {
                y = std::max(y, skyline[t].y);
                covered = skyline[t].x + skyline[t].width - x;
            }
            if (covered < w || y + h > page.y) continue;
            // The strict comparison keeps the leftmost of equally high positions.
            if (y < bestY) bestY = y, bestX = x, bestSegment = s;
        }
        if (bestSegment == skyline.size()) return std::nullopt;
        // Stored under the input index, so results match `sizes` and not the sorted order.
        placements[index] = {bestX, bestY};
        // Raise the skyline under the new rectangle.
        std::vector<Segment> next;
        for (const Segment& segment : skyline) {
            const int end = segment.x + segment.width;
            if (end <= bestX || segment.x >= bestX + w) {
                next.push_back(segment);
                continue;
            }
            if (segment.x < bestX) next.push_back({segment.x, bestX - segment.x, segment.y});
            // Keeps what sticks out to the right. On a page 64 wide with padding 4, a first
            // picture 20 wide takes 24 from x = 4 and leaves a segment at 28, 36 wide.
            if (end > bestX + w) next.push_back({bestX + w, end - bestX - w, segment.y});
        }
        next.push_back({bestX, w, bestY + h});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        // Neighbours at one height become one segment.
        skyline.clear();
        for (const Segment& segment : next) {
            if (!skyline.empty() && skyline.back().y == segment.y) {
                skyline.back().width += segment.width;
            } else {
                skyline.push_back(segment);
            }
        }
    }
    return placements;
}

std::pair<glm::ivec2, std::vector<RectPacker::Placement>> RectPacker::PackSmallest(const std::vector<glm::ivec2>& sizes,
                                                                                   int padding, int maxSide) {
    long long area = 0;
    for (glm::ivec2 size : sizes) area += (long long)(size.x + padding) * (size.y + padding);
    // Width doubles first, then height: 64x64, 128x64, 128x128, 256x128. An empty list gets the
    // first page.
    for (glm::ivec2 page{64, 64}; page.y <= maxSide;
         page.x < page.y* 2 && page.x < maxSide ? page.x *= 2 : page.y *= 2) {
        // A page with less area than the padded pictures cannot hold them, so the costlier packing
        // is skipped.
        if ((long long)page.x * page.y < area) continue;
        if (auto placements = Pack(sizes, page, padding)) return {page, *placements};
        if (page.x == maxSide && page.y == maxSide) break;
    }
    throw std::runtime_error("The pictures do not fit in one atlas page");
}

}  // namespace bake
