/** @file main.cpp The program entry of both simulator builds; the linked station profile decides which. */
#include "program/program.h"

int main() { sim::main_program(); }
