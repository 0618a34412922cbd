/*
 * Starts the GoogleTest run under a QCoreApplication, after both offline_settings helpers have
 * prepared the process.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/offline_settings.h"

int main(int argc, char** argv) {
    tavirel::testing::keep_tests_off_the_network();
    tavirel::testing::give_the_run_its_own_temp_folder();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
