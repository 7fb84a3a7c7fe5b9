/*
 * Creates and destroys an engine with its default configuration, running no frames.
 */
#include <gtest/gtest.h>
#include "platform/engine/Engine.h"
TEST(Smoke, Builds) {
    engine::Engine e;
    SUCCEED();
}
