#include "draw/kresleni.h"

#include <gtest/gtest.h>
#include <QImage>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using namespace tilesmith;

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

QImage blank() {
  QImage image(600, 540, QImage::Format_ARGB32_Premultiplied);
  image.fill(kWhite);
  return image;
}

// The pixel at (dx, dy) from the top-left corner of board cell (x, y)'s
// bounding box, which spans 18 x 16 pixels.
QColor at(const QImage& image, int x, int y, int dx, int dy) {
  return image.pixelColor(9 * y + 30 + dx, 16 * x - 6 + dy);
}

// Board cell (5, 10) points up, (5, 11) down.
constexpr int kRow = 5;
constexpr int kUp = 10;
constexpr int kDown = 11;

struct Point {
  int dx, dy;
};
// Pixels well inside the left and right halves of either kind.
constexpr Point kUpLeft{6, 10}, kUpRight{12, 10};
constexpr Point kDownLeft{6, 5}, kDownRight{12, 5};

TEST(Barva, FormulaAndWrapAbove208) {
  EXPECT_EQ(Barva(0), 80000u);
  EXPECT_EQ(Barva(1), 16700000u - 80000u);
  EXPECT_EQ(Barva(2), 240000u);
  EXPECT_EQ(Barva(208), 209u * 80000u);
  EXPECT_EQ(ToQColor(Barva(0)), QColor(128, 56, 1));
  for (std::size_t n = 0; n <= 208; ++n) {
    EXPECT_EQ(Barva(n) & 0xFF, n % 2 == 0 ? 128u : 224u) << n;
    EXPECT_LT(Barva(n), 1u << 24) << n;
  }
  EXPECT_EQ(Barva(209), Barva(0));
  EXPECT_EQ(Barva(210), Barva(1));
  EXPECT_EQ(Barva(209 * 1000 + 208), Barva(208));
  EXPECT_LT(Barva(SIZE_MAX), 1u << 24);
}

TEST(Vykresli_obrys, TwelveSidedOutlineWipesOnlyInside) {
  QImage image = blank();
  TCanvas canvas(image);
  canvas.Brush.Color = clRed;
  canvas.Polygon({{0, 0}, {599, 0}, {599, 539}, {0, 539}});  // a former picture
  Vykresli_obrys(canvas);

  const QColor face = ToQColor(clBtnFace);
  EXPECT_EQ(image.pixelColor(281, 250), face);  // centre
  EXPECT_EQ(image.pixelColor(50, 250), face);   // just inside the left edge
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {218, 10}, {281, 10}, {344, 10}, {47, 200}, {47, 300}, {515, 250}, {281, 490}, {344, 490}})
    EXPECT_EQ(image.pixelColor(x, y), kBlack) << x << "," << y;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{281, 5}, {40, 250}, {520, 250}, {60, 20}, {500, 480}})
    EXPECT_EQ(image.pixelColor(x, y), kRed) << x << "," << y;
}

TEST(Vykresli, WholeUpAndDownTriangles) {
  QImage image = blank();
  TCanvas canvas(image);
  Vykresli(canvas, kRow, kUp, 100, clRed);
  EXPECT_EQ(at(image, kRow, kUp, 9, 10), kRed);
  EXPECT_EQ(at(image, kRow, kUp, 9, 5), kRed);     // under the apex
  EXPECT_EQ(at(image, kRow, kUp, 2, 2), kWhite);   // beside the apex
  EXPECT_EQ(at(image, kRow, kUp, 9, 16), kBlack);  // base

  image = blank();
  TCanvas canvas2(image);
  Vykresli(canvas2, kRow, kDown, 100, clRed);
  EXPECT_EQ(at(image, kRow, kDown, 9, 5), kRed);
  EXPECT_EQ(at(image, kRow, kDown, 4, 2), kRed);     // near the top left corner
  EXPECT_EQ(at(image, kRow, kDown, 2, 13), kWhite);  // beside the lower apex
  EXPECT_EQ(at(image, kRow, kDown, 9, 0), kBlack);   // top side
}

TEST(Vykresli, EveryHalfCodeFillsItsHalfOnly) {
  struct Case {
    int kod;
    int y;             // the board column: picks the cell's kind
    Point coloured;    // inside the half the code names
    Point uncoloured;  // inside the other half
  };
  const Case cases[] = {
      {5, kUp, {6, 10}, {12, 10}},  {95, kUp, {12, 10}, {6, 10}}, {15, kUp, {10, 13}, {7, 8}},
      {85, kUp, {7, 8}, {10, 13}},  {25, kUp, {10, 8}, {7, 13}},  {75, kUp, {7, 13}, {10, 8}},
      {20, kDown, {12, 5}, {6, 5}}, {80, kDown, {6, 5}, {12, 5}}, {10, kDown, {7, 8}, {10, 2}},
      {90, kDown, {10, 2}, {7, 8}}, {30, kDown, {7, 2}, {10, 8}}, {70, kDown, {10, 8}, {7, 2}},
  };
  for (const Case& c : cases) {
    QImage image = blank();
    TCanvas canvas(image);
    Vykresli(canvas, kRow, c.y, c.kod, clRed);
    EXPECT_EQ(at(image, kRow, c.y, c.coloured.dx, c.coloured.dy), kRed) << "code " << c.kod;
    EXPECT_EQ(at(image, kRow, c.y, c.uncoloured.dx, c.uncoloured.dy), kWhite) << "code " << c.kod;
  }
}

// The polygons of the half codes, vertex by vertex, at up cell (5, 10) and
// down cell (5, 11), relative to the top-left corner of the cell's box.
TEST(Vrcholy, HalfCodesMoveOneVertexOntoTheCut) {
  using Tri = std::array<TPoint, 3>;
  struct Case {
    int kod;
    int y;
    Tri points;
  };
  const Tri up{{{9, 0}, {18, 16}, {0, 16}}};
  const Tri down{{{0, 0}, {18, 0}, {9, 16}}};
  const Case cases[] = {
      {100, kUp, up},
      {5, kUp, {{{9, 0}, {9, 16}, {0, 16}}}},
      {95, kUp, {{{9, 0}, {18, 16}, {9, 16}}}},
      {15, kUp, {{{13, 8}, {18, 16}, {0, 16}}}},  // the cut meets the right side at 9y + 43
      {85, kUp, {{{9, 0}, {14, 8}, {0, 16}}}},    // and, from the other half, at 9y + 44
      {25, kUp, {{{9, 0}, {18, 16}, {4, 8}}}},
      {75, kUp, {{{5, 8}, {18, 16}, {0, 16}}}},
      {10, kUp, up},
      {100, kDown, down},
      {20, kDown, {{{9, 0}, {18, 0}, {9, 16}}}},
      {80, kDown, {{{0, 0}, {9, 0}, {9, 16}}}},
      {10, kDown, {{{0, 0}, {14, 8}, {9, 16}}}},
      {90, kDown, {{{0, 0}, {18, 0}, {13, 8}}}},
      {30, kDown, {{{0, 0}, {18, 0}, {5, 8}}}},
      {70, kDown, {{{4, 8}, {18, 0}, {9, 16}}}},
      {5, kDown, down},
  };
  for (const Case& c : cases) {
    const auto got = Vrcholy(kRow, c.y, c.kod);
    ASSERT_TRUE(got.has_value());
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ((*got)[k].X, 9 * c.y + 30 + c.points[k].X) << "code " << c.kod << " vertex " << k;
      EXPECT_EQ((*got)[k].Y, 16 * kRow - 6 + c.points[k].Y) << "code " << c.kod << " vertex " << k;
    }
  }
}

TEST(Vykresli, CodesOfTheOtherKindAndUnknownCodesDrawTheWholeCell) {
  struct Case {
    int kod;
    int y;
    Point a, b;
  };
  std::vector<Case> cases;
  for (int kod : {10, 20, 30, 70, 80, 90, 50, 3, 101, -5}) cases.push_back({kod, kUp, kUpLeft, kUpRight});
  for (int kod : {5, 15, 25, 75, 85, 95, 50, 3, 101, -5}) cases.push_back({kod, kDown, kDownLeft, kDownRight});
  for (const Case& c : cases) {
    QImage image = blank();
    TCanvas canvas(image);
    Vykresli(canvas, kRow, c.y, c.kod, clRed);
    EXPECT_EQ(at(image, kRow, c.y, c.a.dx, c.a.dy), kRed) << "code " << c.kod << " column " << c.y;
    EXPECT_EQ(at(image, kRow, c.y, c.b.dx, c.b.dy), kRed) << "code " << c.kod << " column " << c.y;
  }
}

TEST(Vykresli, CellsOffTheBoardAreDrawnWhereTheyFallAndFarOnesSafelyNot) {
  QImage image = blank();
  TCanvas canvas(image);
  Vykresli(canvas, 31, 20, 100, clRed);  // below the board
  Vykresli(canvas, 3, -2, 100, clRed);   // a negative column, still on the surface
  EXPECT_EQ(at(image, 31, 20, 9, 8), kRed);
  EXPECT_EQ(at(image, 3, -2, 9, 8), kRed);

  QImage untouched = blank();
  TCanvas quiet(untouched);
  int drawn = 0;
  quiet.OnChange = [&] { ++drawn; };
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MIN}, {200000, 5}})
    Vykresli(quiet, x, y, 100, clRed);
  EXPECT_EQ(drawn, 0);
}

// --- the drawing pass -----------------------------------------------------

QImage pass(const std::vector<Bunka>& cells, const std::vector<Umisteni>& placements) {
  QImage image = blank();
  TCanvas canvas(image);
  Vykresli_reseni(canvas, cells, placements);
  return image;
}

TEST(Vykresli_reseni, NoPlacementsDrawsTheOutlineAlone) {
  const QImage image = pass({{1, 1, 1, 100}}, {});
  EXPECT_EQ(image.pixelColor(281, 10), kBlack);
  EXPECT_EQ(image.pixelColor(281, 250), ToQColor(clBtnFace));
}

// The anchor is the first non-empty cell, here a half cell; the others keep
// their offsets from it.
TEST(Vykresli_reseni, AnchorCellLandsOnThePlacementsCell) {
  const std::vector<Bunka> cells{{4, 2, 3, 100}, {4, 2, 2, 5}, {4, 3, 2, 100}};
  const QImage image = pass(cells, {{4, kRow, kUp, 1}});
  const QColor colour = ToQColor(Barva(0));
  EXPECT_EQ(at(image, kRow, kUp, kUpLeft.dx, kUpLeft.dy), colour);  // anchor, left half
  EXPECT_EQ(at(image, kRow, kUp, kUpRight.dx, kUpRight.dy), ToQColor(clBtnFace));
  EXPECT_EQ(at(image, kRow, kUp + 1, 9, 5), colour);  // (2, 3): a down cell to the right
  EXPECT_EQ(at(image, kRow + 1, kUp, 9, 5), colour);  // (3, 2): a down cell below
  EXPECT_EQ(at(image, kRow, kUp - 1, 9, 5), ToQColor(clBtnFace));
}

TEST(Vykresli_reseni, TurnedPieceIsAnchoredAtItsOwnFirstCell) {
  // Orientation 4 puts (1, 1) at (4, 9) and (1, 2) at (4, 8): (1, 2) leads.
  const std::vector<Bunka> cells{{1, 1, 1, 95}, {1, 1, 2, 100}};
  const QImage image = pass(cells, {{1, kRow, kUp, 4}});
  const QColor colour = ToQColor(Barva(0));
  EXPECT_EQ(at(image, kRow, kUp, 9, 10), colour);
  // 95 turned by 180 degrees is 80, the left half of the down cell beside.
  EXPECT_EQ(at(image, kRow, kDown, kDownLeft.dx, kDownLeft.dy), colour);
  EXPECT_EQ(at(image, kRow, kDown, kDownRight.dx, kDownRight.dy), ToQColor(clBtnFace));
}

TEST(Vykresli_reseni, AnchorOnTheOtherKindFlipsEveryCell) {
  // (1, 1) points up in the piece's grid; board cell (5, 11) points down.
  const std::vector<Bunka> cells{{1, 1, 1, 5}, {1, 1, 2, 100}};
  const QImage image = pass(cells, {{1, kRow, kDown, 1}});
  const QColor colour = ToQColor(Barva(0));
  // The half code matches no down-cell entry: a whole down triangle.
  EXPECT_EQ(at(image, kRow, kDown, kDownLeft.dx, kDownLeft.dy), colour);
  EXPECT_EQ(at(image, kRow, kDown, kDownRight.dx, kDownRight.dy), colour);
  EXPECT_EQ(at(image, kRow, kDown, 4, 2), colour);
  // The whole cell beside it points up.
  EXPECT_EQ(at(image, kRow, kDown + 1, 9, 10), colour);
  EXPECT_EQ(at(image, kRow, kDown + 1, 16, 2), ToQColor(clBtnFace));  // beside its apex
}

TEST(Vykresli_reseni, LaterPlacementsArePaintedOverEarlierOnes) {
  const std::vector<Bunka> cells{{1, 1, 1, 100}, {1, 1, 2, 100}, {2, 1, 1, 100}};
  // Piece 1 covers (5, 10) and (5, 11); piece 2 then covers (5, 10) again.
  const QImage image = pass(cells, {{1, kRow, kUp, 1}, {2, kRow, kUp, 1}});
  EXPECT_EQ(at(image, kRow, kUp, 9, 10), ToQColor(Barva(1)));
  EXPECT_EQ(at(image, kRow, kDown, 9, 5), ToQColor(Barva(0)));
}

TEST(Vykresli_reseni, EmptyPiecesKeepTheirIndexForTheColours) {
  const std::vector<Bunka> cells{{1, 1, 1, 100}};
  // Orientation 0 and an unknown piece draw nothing but take indexes 0 and 1.
  const QImage image = pass(cells, {{1, 2, 3, 0}, {77, 2, 3, 1}, {1, kRow, kUp, 1}});
  EXPECT_EQ(at(image, kRow, kUp, 9, 10), ToQColor(Barva(2)));
}

TEST(Vykresli_reseni, ExtremePositionsDrawNothingAndStaySafe) {
  const std::vector<Bunka> cells{{1, 1, 1, 100}, {1, 6, 10, 100}};
  const QImage image = pass(cells, {{1, INT32_MAX, INT32_MAX, 1}, {1, INT32_MIN, INT32_MIN, 1}});
  EXPECT_EQ(image, pass(cells, {}));
}

// --- outlines -------------------------------------------------------------

QImage pass(const std::vector<Bunka>& cells, const std::vector<Umisteni>& placements, bool outlines) {
  QImage image = blank();
  TCanvas canvas(image);
  Vykresli_reseni(canvas, cells, placements, outlines);
  return image;
}

// Black pixels on row y from x0 to x1: how thick the lines crossing it are.
int blackAcross(const QImage& image, int x0, int x1, int y) {
  int n = 0;
  for (int x = x0; x <= x1; ++x) n += image.pixelColor(x, y) == kBlack;
  return n;
}

// Up cell (5, 10) spans x 120..138, y 74..90; its right side, shared with
// down cell (5, 11), crosses row 82 at x 133.5, and the cut of codes 5 and
// 95 runs down x 129.
TEST(Vykresli_obrysy_prvku, EdgesBetweenPiecesAreHeavyAndEdgesInsideOnePieceAreNot) {
  struct Case {
    const char* name;
    std::vector<Bunka> cells;
    std::vector<Umisteni> placements;
    int x0, x1, y;  // the row crossing the edge
    bool heavy;
  };
  const Case cases[] = {
      {"two pieces side by side",
       {{1, 1, 1, 100}, {2, 1, 1, 100}},
       {{1, kRow, kUp, 1}, {2, kRow, kDown, 1}},
       127,
       140,
       82,
       true},
      {"two cells of one piece", {{1, 1, 1, 100}, {1, 1, 2, 100}}, {{1, kRow, kUp, 1}}, 127, 140, 82, false},
      {"a later piece over one cell of an earlier one",
       {{1, 1, 1, 100}, {1, 1, 2, 100}, {2, 1, 1, 100}},
       {{1, kRow, kUp, 1}, {2, kRow, kUp, 1}},
       127,
       140,
       82,
       true},
      {"two halves of one cell",
       {{1, 1, 1, 5}, {2, 1, 1, 95}},
       {{1, kRow, kUp, 1}, {2, kRow, kUp, 1}},
       124,
       134,
       84,
       true},
      {"a half beside the empty other half", {{1, 1, 1, 5}}, {{1, kRow, kUp, 1}}, 124, 134, 84, true},
      {"a piece beside the empty board", {{1, 1, 1, 100}}, {{1, kRow, kUp, 1}}, 115, 126, 82, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage plain = pass(c.cells, c.placements, false);
    const QImage outlined = pass(c.cells, c.placements, true);
    const int thin = blackAcross(plain, c.x0, c.x1, c.y);
    const int thick = blackAcross(outlined, c.x0, c.x1, c.y);
    EXPECT_GE(thin, 1);
    EXPECT_LE(thin, 2);
    if (c.heavy)
      EXPECT_GE(thick, thin + 2);
    else
      EXPECT_EQ(thick, thin);
    // The cells keep their colours inside.
    EXPECT_EQ(at(outlined, kRow, kUp, 9, 11), at(plain, kRow, kUp, 9, 11));
  }
}

// A half piece alone, for every half code: the three edges of its half turn
// heavy (a pixel beside each edge turns black), and the outer sides of the
// empty half stay clear. (The cut's ends are rounded to whole pixels in the
// drawing and the outline each its own way: hence the look along a short
// line across the edge.)
TEST(Vykresli_obrysy_prvku, EveryHalfCodeOutlinesItsOwnHalf) {
  for (const int kod : {5, 95, 15, 85, 25, 75, 20, 80, 10, 90, 30, 70}) {
    SCOPED_TRACE(kod);
    const int y = kod % 10 == 5 ? kUp : kDown;
    const QImage image = pass({{1, 1, 1, kod}}, {{1, kRow, y, 1}}, true);
    const QImage plain = pass({{1, 1, 1, kod}}, {{1, kRow, y, 1}}, false);
    const auto half = *Vrcholy(kRow, y, kod);
    const auto whole = *Vrcholy(kRow, y, 0);
    const double gx = (half[0].X + half[1].X + half[2].X) / 3.0;
    const double gy = (half[0].Y + half[1].Y + half[2].Y) / 3.0;
    for (int i = 0; i < 3; ++i) {
      const double ex = (half[i].X + half[(i + 1) % 3].X) / 2.0;
      const double ey = (half[i].Y + half[(i + 1) % 3].Y) / 2.0;
      const double d = std::hypot(gx - ex, gy - ey);
      bool darker = false;
      for (double t = -2.0; t <= 2.0; t += 0.25) {
        const int px = static_cast<int>(std::lround(ex + (gx - ex) / d * t));
        const int py = static_cast<int>(std::lround(ey + (gy - ey) / d * t));
        darker |= image.pixelColor(px, py) == kBlack && plain.pixelColor(px, py) != kBlack;
      }
      EXPECT_TRUE(darker) << "edge " << i << " of the half";
    }
    // The empty half: the vertex the code moved (k), the point it moved
    // to, and the vertex farthest from the line between them.
    int k = 0;
    for (int i = 0; i < 3; ++i)
      if (half[i].X != whole[i].X || half[i].Y != whole[i].Y) k = i;
    const TPoint vk = whole[k];
    const TPoint m = half[k];
    const auto off = [&](TPoint v) { return std::abs((m.X - vk.X) * (v.Y - vk.Y) - (m.Y - vk.Y) * (v.X - vk.X)); };
    const TPoint vo = off(whole[(k + 1) % 3]) > off(whole[(k + 2) % 3]) ? whole[(k + 1) % 3] : whole[(k + 2) % 3];
    for (const TPoint p : {TPoint{(vk.X + vo.X) / 2, (vk.Y + vo.Y) / 2}, TPoint{(vk.X + m.X) / 2, (vk.Y + m.Y) / 2}})
      EXPECT_EQ(image.pixelColor(p.X, p.Y), ToQColor(clBtnFace)) << "empty half's side at " << p.X << "," << p.Y;
  }
}

}  // namespace
