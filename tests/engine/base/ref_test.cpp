/*
 * Checks, with a counter of living objects, that copied handles share one object, that a move
 * leaves the count as it was, and that the object dies with its last handle.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Counted : Ref {
  explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }
  int* alive_;
};

TEST(RefPtr, LastHandleDeletesTheObject) {
  int alive = 0;
  {
    RefPtr<Counted> a = makeRef<Counted>(&alive);
    EXPECT_EQ(a->referenceCount(), 1);
    {
      RefPtr<Counted> b = a;
      EXPECT_EQ(a->referenceCount(), 2);
    }
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(RefPtr, MoveTransfersWithoutCounting) {
  int alive = 0;
  RefPtr<Counted> a = makeRef<Counted>(&alive);
  // The new handle is of the base type, so reset() must reach ~Counted through the virtual
  // destructor.
  RefPtr<Ref> b = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(b->referenceCount(), 1);
  b.reset();
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine
