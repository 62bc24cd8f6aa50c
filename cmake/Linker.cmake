# Links with lld when it is installed (scripts/install-deps.sh installs it). Every test
# program, tool and benchmark links the whole game's objects with their debug information;
# lld reads them several times faster than the default linker, which matters most on a
# small CI machine where two dozen programs link one after another.
option(SR_USE_LLD "Link with lld when it is installed" ON)
if(SR_USE_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(SR_LLD_PROGRAM NAMES ld.lld)
  if(SR_LLD_PROGRAM)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld SR_HAS_FUSE_LD_LLD)
    if(SR_HAS_FUSE_LD_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endif()
