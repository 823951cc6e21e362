# The names of the game's two files, read from their one home, the C++ header
# src/pc98/game_files.h: TORIKAGO_PICTURE_FILE and TORIKAGO_RECORDS_FILE.
include(${CMAKE_CURRENT_LIST_DIR}/header_constants.cmake)
torikago_header_constants(${PROJECT_SOURCE_DIR}/src/pc98/game_files.h
                          TORIKAGO_PICTURE_FILE kPictureFile TORIKAGO_RECORDS_FILE kBestMovesFile)
