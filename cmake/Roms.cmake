# 2600 programs of our own are assembled by the build with dasm.
find_program(DASM dasm REQUIRED)

# plarix_add_rom(<target> <source.asm>): assembles <source> into
# ${CMAKE_CURRENT_BINARY_DIR}/<target>.bin; roms/ and the source's own folder
# are on the include path, so sources can `include "vcs.inc"` and the
# includes that stand beside them.
function(plarix_add_rom target source)
  get_filename_component(src "${source}" ABSOLUTE)
  get_filename_component(srcdir "${src}" DIRECTORY)
  file(GLOB includes CONFIGURE_DEPENDS "${srcdir}/*.inc")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}.bin")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${DASM}" "${src}" -f3 "-o${out}" "-I${PROJECT_SOURCE_DIR}/roms" "-I${srcdir}"
            "-l${CMAKE_CURRENT_BINARY_DIR}/${target}.lst" -R -E2
    DEPENDS "${src}" "${PROJECT_SOURCE_DIR}/roms/vcs.inc" ${includes}
    COMMENT "Assembling ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${out}")
endfunction()
