// The backend tests run on a real display: GTK starts once per process, before the first test.

#include "toolkit/gtk/gtk_backend.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!::testing::GTEST_FLAG(list_tests))
        zeph::gtk::initialise_toolkit(argc, argv);
    return RUN_ALL_TESTS();
}
