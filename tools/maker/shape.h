// A piece as it lies on the board, and how it is written to the piece file:
// turned back from the orientation it lies in, into the file's 4 x 8 window.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace tilesmith::maker {

// One cell of a shape on the board: row, column and code.
struct Cell {
  int r, c, code;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A shape on the board, its cells in row-major order.
using Shape = std::vector<Cell>;
void sort_cells(Shape& s);
int shape_units(const Shape& s);

// One line of the piece file without the piece number: window row 1..4,
// column 1..8, code.
struct FileCell {
  int x, y, code;
  friend bool operator==(const FileCell&, const FileCell&) = default;
};

// A position in a piece's grid, or on the board.
struct GridPos {
  int x, y;
};

// Where window cell (x, y) lies in the grid of orientation o, before the
// orientation is moved into place (orientation 1 keeps it where it is).
GridPos turned_position(int orientation, int x, int y);

// The code that turns into `code` in orientation o.
int unturned_code(int code, int orientation);

// The file cells of a piece whose orientation o is the given board shape, or
// nothing when the shape turned back does not fit the window.
std::optional<std::vector<FileCell>> file_cells_for(const Shape& s, int orientation);

// The board cells that orientation o's window covers when its grid position
// (x, y) lies on board cell (x + dr, y + dc); dr + dc is odd so that the
// triangles point the same way. A shape inside a frame fits that orientation.
class Frame {
 public:
  Frame(int orientation, int dr, int dc) : o_(orientation), dr_(dr), dc_(dc) {}
  bool contains(int r, int c) const;
  int orientation() const { return o_; }
  // The 32 board cells of the frame.
  std::array<GridPos, 32> cells() const;

 private:
  int o_, dr_, dc_;
};

// Every frame that contains board cell (r, c).
std::vector<Frame> frames_containing(int r, int c);

}  // namespace tilesmith::maker
