if curBeat == 4 or curBeat == 8 or curBeat == 4 then
  mark(1)
end
