function onSongStart()
  mark(0)
  -- the legend
  mark(1)
end
if curBeat == 1 then
  mark(2)
end
