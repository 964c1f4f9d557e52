/*
 * Pins down when reference-counted objects are destroyed: as the autorelease pool drains, as a
 * parent drops them, or as the last RefPtr goes. Tests hand Tracked nodes a pointer to a local
 * counter that their destructor bumps, so the nodes must be gone before the test returns.
 */
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/director/director.h"

namespace {

using engine::AutoreleasePool;
using engine::Node;
using engine::Ref;

// Counts destructions so tests can see exactly when the pool and parents let go.
class Tracked : public Node {
 public:
  static Tracked* create(int* deaths) {
    auto* t = new Tracked(deaths);
    t->autorelease();
    return t;
  }
  ~Tracked() override { ++*deaths_; }

 private:
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  int* deaths_;
};

TEST(RefTest, AutoreleasedObjectDiesWhenPoolDrainsUnlessRetained) {
  int deaths = 0;
  Tracked* kept = Tracked::create(&deaths);
  Tracked::create(&deaths);
  // The count of 2 is the pool's reference plus this one, so clearing the pool kills only the
  // other object.
  kept->retain();
  EXPECT_EQ(kept->getReferenceCount(), 2u);
  EXPECT_TRUE(AutoreleasePool::getInstance().contains(kept));
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
  EXPECT_EQ(deaths, 2);
}

TEST(RefTest, ParentKeepsChildrenAliveAndReleasesThemWithItself) {
  int deaths = 0;
  Tracked* parent = Tracked::create(&deaths);
  parent->retain();
  parent->addChild(Tracked::create(&deaths));
  parent->addChild(Tracked::create(&deaths));
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  // The pool has already let go, so the parent's reference is the child's last. Releasing the
  // parent then adds two deaths, its own and the remaining child's: 1 + 2 = 3.
  parent->removeChild(parent->getChildren()[0]);
  EXPECT_EQ(deaths, 1);
  parent->release();
  EXPECT_EQ(deaths, 3);
}

TEST(RefTest, ObjectAutoreleasedByADestructorWhileDrainingIsReleasedToo) {
  int deaths = 0;
  struct Spawner : Node {
    int* deaths;
    explicit Spawner(int* d) : deaths(d) {}
    // Runs inside clear(), so the new object joins the pool while it is being drained.
    ~Spawner() override { Tracked::create(deaths); }
  };
  (new Spawner(&deaths))->autorelease();
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST(RefTest, MainLoopDrainsThePool) {
  int deaths = 0;
  Tracked::create(&deaths);
  engine::Director::getInstance()->mainLoop(1.0f / 60);
  EXPECT_EQ(deaths, 1);
}

TEST(RefTest, RefPtrHoldsAReference) {
  int deaths = 0;
  {
    engine::RefPtr<Tracked> a(Tracked::create(&deaths));
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 0);
    engine::RefPtr<Tracked> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
  }
  EXPECT_EQ(deaths, 1);
}

}  // namespace
