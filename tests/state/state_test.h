// Fixture for the state tests: each test starts on a fresh memory store, and the services it created
// are released when it ends.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/store/save_store.h"

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setSaveStore(eng::openMemoryStore()); }
    void TearDown() override {
        eng::AutoreleasePool::current().drain();
        eng::setSaveStore(eng::openMemoryStore());
    }
};
