object F: TForm
  Caption = 'A'#305
  OnShow = FormShow
  object B: TButton
    Items.Strings = (
      'x')
  end
end
