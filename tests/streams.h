// Stream plumbing shared by the tests and the fuzzer, which drive the program's classes and its
// dialogue in-process.
#pragma once

#include <iostream>
#include <streambuf>

// Points a standard stream at another buffer for the life of the object.
class Redirect {
  public:
    Redirect(std::ios& stream, std::streambuf* buffer)
        : stream_(stream), saved_(stream.rdbuf(buffer)) {}
    ~Redirect() { stream_.rdbuf(saved_); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

  private:
    std::ios& stream_;
    std::streambuf* saved_;
};

// Gives the dialogue the three standard streams it reads and writes, on buffers of the caller's,
// with their states cleared as in a fresh process, for the life of the object.
class DialogueStreams {
  public:
    DialogueStreams(std::streambuf* input, std::streambuf* output, std::streambuf* errors)
        : in_(std::cin, input), out_(std::cout, output), err_(std::cerr, errors) {
        std::cin.clear();
        std::cout.clear();
    }
    // The dialogue leaves standard input failed at its end; the next user starts clean.
    ~DialogueStreams() { std::cin.clear(); }
    DialogueStreams(const DialogueStreams&) = delete;
    DialogueStreams& operator=(const DialogueStreams&) = delete;

  private:
    Redirect in_, out_, err_;
};

// Takes any output and keeps only the number of line ends, so that a run of millions of lines
// costs no memory.
class LineCounter : public std::streambuf {
  public:
    long lines() const { return lines_; }

  protected:
    int_type overflow(int_type c) override {
        if (c == '\n') {
            ++lines_;
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) {
            lines_ += s[i] == '\n';
        }
        return n;
    }

  private:
    long lines_ = 0;
};
