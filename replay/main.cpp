/** @file main.cpp Entry of the log replay: the command line joined into one argument, then the program. */
#include <string>

#include "replay.h"

int main(int argc, char** argv) {
    std::string argument;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) argument += ' ';
        argument += argv[i];
    }
    lograp::replay_program(argument);
}
