# The simulator's own tests (Python standard library only).
add_test(NAME metersim.unittest
  COMMAND /usr/bin/python3 -m unittest discover -s ${CMAKE_CURRENT_SOURCE_DIR}/tools -p "test_*.py")
