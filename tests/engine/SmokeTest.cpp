/*
 * Checks that a node made while an engine lives keeps its name.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
TEST(Smoke, Builds) { engine::Engine e; auto* n = engine::Node::Create("a"); EXPECT_EQ(n->GetName(), "a"); }
