function onSongStart()
  mark(0)
end
mark(1)
