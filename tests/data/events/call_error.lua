if curBeat == 1 then
  mark(1)
end
if curBeat % 2 == 0 then
  -- setTextString names a call
  mark(2)
