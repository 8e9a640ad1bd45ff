/** @file main.cpp The manual viewer's entry point. */
#include "viewer.h"

int main()
{
    viewer::viewer_main();
}
