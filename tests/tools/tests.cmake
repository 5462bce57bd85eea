# The simulator's own tests (Python standard library only).
add_test(NAME metersim.unittest
  COMMAND /usr/bin/python3 -m unittest discover -s ${CMAKE_CURRENT_SOURCE_DIR}/tools -p "test_*.py")
# The layers' include rules over the sources (tools/check_layers.py): no Qt
# Widgets header outside the forms/ folders, meters/ takes only link/line/ of
# link/, link/line/ nothing above it, nothing below app/ includes app/, and no
# two folders include each other, directly or round a loop. The Qt Widgets
# headers it forbids are read from Qt's own include folders.
get_target_property(qt_widgets_include_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
add_test(NAME layers.includes
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/check_layers.py ${CMAKE_SOURCE_DIR} ${qt_widgets_include_dirs})
# The check itself, on small trees that break each rule.
add_test(NAME layers.check_unittest
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_layers_test.py)
# Every window pictured on a virtual display (tools/pictures): no picture
# blank, every letter of the windows' texts in their fonts, no text cut,
# every dialog above the window that opened it; and every statement
# template previewed with a meter of its kind, none of its texts cut. A window manager stacks the
# windows as on a desktop, so that the last is seen on the screen itself.
# The pictures stay in the build folder for a look by eye.
find_program(KELVOR_OPENBOX openbox)
if(KELVOR_OPENBOX)
  add_test(NAME tools.pictures
    COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
            sh -c "\"$0\" --sm-disable & exec \"$1\" \"$2\""
            ${KELVOR_OPENBOX} $<TARGET_FILE:kelvor_pictures> ${CMAKE_BINARY_DIR}/pictures)
else()
  add_test(NAME tools.pictures
    COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:kelvor_pictures> ${CMAKE_BINARY_DIR}/pictures)
endif()
