/*
 * Fills one LameApi table with the encoder functions linked into the test binary, built on the
 * first call and shared by every later caller.
 */
#pragma once

#include "tests/engine/audio/audio_fixtures.h"

namespace engine::testing {

// The LAME the test binary links.
inline const LameApi& LinkedLame() {
  // The entries are matched by position, so their order must stay that of LameApi's members.
  static const LameApi api{lame_init,
                           lame_set_in_samplerate,
                           lame_set_out_samplerate,
                           lame_set_num_channels,
                           lame_set_mode,
                           lame_set_brate,
                           lame_set_quality,
                           lame_set_bWriteVbrTag,
                           lame_init_params,
                           lame_encode_buffer_ieee_float,
                           lame_encode_flush,
                           lame_get_lametag_frame,
                           lame_close};
  return api;
}

}  // namespace engine::testing
