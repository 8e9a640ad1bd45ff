/** @file main.cpp The program entry of both simulator builds; the linked station profile decides which. */
#include "program.h"

int main() { sim::main_program(); }
