/** @file test_support_paths.h Where the tests find the sources and the built programs (set by the build). */
#pragma once

#ifndef STELVORA_SOURCE_DIR
#error "STELVORA_SOURCE_DIR must be defined by the build"
#endif
#ifndef STELVORA_BIN_DIR
#error "STELVORA_BIN_DIR must be defined by the build"
#endif
