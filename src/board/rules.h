#pragma once
// Set-up, tilt move with capture, completion test and take-back.

#include "board/board.h"
#include "board/board_view.h"
#include "board/catalogue.h"

namespace torikago::board {

// Fills the direction vectors vx/vy.
void hokosettei(Board& b);

// Sets up and draws stage b.men, prints the help column; returns 1.
int syoki(Board& b, const Catalogue& c, BoardView& view);

// One tilt move in direction i (1..4) as move number b.st; b.st is left unchanged.
void ugokasu(Board& b, const Catalogue& c, int i, BoardView& view);

// The birds not yet caught.
int free_birds(const Board& b);

// 0 = a bird is free, 1 = solved over the target, 2 = solved within the target.
int hantei(const Board& b, const Catalogue& c);

// Returns to the position after move z - 1; the next move gets number z.
void back(Board& b, int z, BoardView& view);

}  // namespace torikago::board
