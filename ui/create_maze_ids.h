// The resource and control ids of the "Create Maze" dialog. The resource compiler reads this
// header too, which is why the ids are preprocessor names rather than constants.
#ifndef WENDLOW_CREATE_MAZE_IDS_H
#define WENDLOW_CREATE_MAZE_IDS_H

#define IDD_CREATE_MAZE 1000
#define IDC_ALGORITHM_LABEL 1001
#define IDC_ALGORITHM 1002
#define IDC_WIDTH_LABEL 1003
#define IDC_HEIGHT_LABEL 1004
#define IDC_WIDTH 1005
#define IDC_HEIGHT 1006
#define IDC_OK 1007
#define IDC_CANCEL 1008

#endif
