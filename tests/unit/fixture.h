// A simulated Windows with the application object on it.
#pragma once

#include "platform/sim/sim.h"
#include "vcl/Forms.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Owns a component that has no owner, as the program never does.
struct FreeComponent {
    void operator()(vcl::TComponent* component) const { component->Free(); }
};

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

    // The program ends its process inside run(), as at log-off. The
    // simulation then ends the test's process too, so this runs in a child
    // process; atExit() takes the last look as the process ends.
    void ExpectProcessEnd(const std::function<void()>& run, const std::function<void()>& atExit) {
        EXPECT_EXIT(RunToProcessEnd(run, atExit), testing::ExitedWithCode(0), "");
    }

  private:
    void RunToProcessEnd(const std::function<void()>& run, const std::function<void()>& atExit) {
        win.onExit = [&](int exitCode) {
            // The child's failures are told on stderr, which the death test shows.
            testing::TestPartResultArray failures;
            {
                testing::ScopedFakeTestPartResultReporter intercept(&failures);
                EXPECT_EQ(exitCode, 0);
                atExit();
            }
            for (int i = 0; i < failures.size(); ++i) {
                const testing::TestPartResult& failure = failures.GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", failure.file_name(), failure.line_number(),
                             failure.summary());
            }
            std::_Exit(failures.size() == 0 ? 0 : 1);
        };
        run();
        std::fprintf(stderr, "The process did not end.\n");
        std::_Exit(2);
    }
};
