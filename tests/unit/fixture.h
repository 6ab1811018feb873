// A simulated Windows with the application object on it.
#pragma once

#include "platform/sim/sim.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

class SimTest : public testing::Test {
  protected:
    plat::sim::SimPlatform sim;
    plat::sim::SimWindows& win = sim.win;
    vcl::TApplication app;

    std::vector<std::string> reports() const {
        std::vector<std::string> texts;
        for (const auto& box : win.messageBoxes)
            texts.push_back(box.text);
        return texts;
    }
};
